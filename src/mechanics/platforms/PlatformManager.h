// PlatformManager: the registry of a level's platforms, the pool of drawn roads and the input
// gate of route levels. It re-evaluates the platforms after every move (who stands where, which
// links to offer, X marks) and answers the nearest platform to a point for crowds, traps and
// collectables in levels of every kind.
// One per level asset, reached through the play that owns it (Of); there is no static instance,
// so a retried play's old sequences never reach the new copy. It joins its play's level context
// as the play's routes (nearest platform, flags, re-check) when it wakes and leaves it when it
// goes. Main thread.
#pragma once
#include <vector>

#include "battle/LevelContext.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"

class Platform;
class RoadLiner;

class PlatformManager : public tk::Component, public LevelContext::Routes {
  TK_COMPONENT(PlatformManager, tk::Component)
 public:
  std::vector<tk::Ref<Platform>> platforms;  // every active platform below, in hierarchy order
  std::vector<tk::Ref<RoadLiner>> liners;     // the road pool
  bool canMove = true;                        // the input gate
  bool ignoreLose = false;                    // suppresses the next dead-end message and loss

  // Whether a tap on an arrow or a platform counts: no message or no-internet dialog shows and
  // the gate of `asker`'s play is open. False without a manager.
  static bool InputOpen(const tk::Component& asker);
  // The platform manager of the asker's play (below its level context, else the context's
  // routes); null when it has none.
  static PlatformManager* Of(const tk::Component& asker);

  std::vector<tk::Ref<Platform>>& GetPlatforms() { return platforms; }
  // The platform nearest to `pos`, skipping those under a drawn connect line (a collider tagged
  // "Liner"); the first of equally near ones wins. Null when there is none.
  Platform* FindNearest(tk::Vec2 pos) const;
  // After heroes moved or fought: arrivals use a stay, hero platforms offer their links, X marks
  // refresh, and input opens again (0.2 s later when something was offered). With nothing offered
  // the heroes have nowhere left to go: 0.4 s later the player reads "/Common/GameText7" and the
  // level is lost (unless ignoreLose: a teleporter carries them on).
  void RecheckHero() override;
  // Every platform re-detects its holder (the flags show the final holders).
  void CheckFlag() override;
  // The nearest platform's position (FindNearest); none without platforms.
  std::optional<tk::Vec2> NearestPlatform(tk::Vec2 pos) override;
  void SetCanMove(bool value) override { canMove = value; }
  void SetIgnoreLose(bool value) override { ignoreLose = value; }
  void HideAll();
  void ResetMove() { canMove = true; }
  // Draws one road per linked pair (run one frame after start when the level has a road).
  void SetUpLiner();
  // Road n of the pool, growing it from the first road's template when needed; null when the
  // pool is empty.
  RoadLiner* GetLiner(int count);
  // False when some pooled road already joins a and b, in either direction.
  bool IsAvailable(const Platform* a, const Platform* b) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  tk::Sequence DoStart();
  tk::Sequence DoOpenMove(bool offered);
  void Collect();
};
