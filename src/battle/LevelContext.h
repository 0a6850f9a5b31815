// LevelContext: what the contents of one play of a level reach through the level instead of
// through statics: the kind of level, the level map (outcome, level number and flags, input), the
// heads-up panel, the arrows, the route platforms, the navigation grid and the crowd registry of
// this play.
// The level map puts one on each live copy it makes (and on itself where it has no copy, as the
// merge board does); figures, crowds and managers find it by walking up their parents (Of).
// A context whose play has been replaced is retired: its old copy's sequences may still run until
// the end of the frame, and whatever they report is dropped instead of reaching the new play.
// A missing collaborator is a logged error naming the object that asked, never a silent skip.
// Tests substitute collaborators by setting them on a context of their own; a context marked
// sceneWide also serves objects that stand loose at the scene root (test scenes, tools).
#pragma once
#include <optional>
#include <string>

#include "battle/IPathPlanner.h"
#include "battle/LevelKind.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

class GroupManager;

class LevelContext : public tk::Component {
  TK_COMPONENT(LevelContext, tk::Component)
 public:
  // The level flags found from the figures (the map's kind scan).
  struct Flags {
    bool isBossLevel = false;
    bool isPrincess = false;
    bool isDragonLevel = false;
  };
  // The level map's side: outcome reports and the level controller's state of the play.
  class Host {
   public:
    virtual ~Host() = default;
    virtual const LevelKind& Kind() const = 0;
    virtual int CurrentLevel() const = 0;
    virtual Flags LevelFlags() const = 0;
    virtual void ReportWin() = 0;
    virtual void ReportLoss() = 0;
    // The level controller's latch: the outcome is decided.
    virtual bool IsLevelDone() const = 0;
    // The play has an outcome: done, or this map already reported one.
    virtual bool HasEnded() const = 0;
    virtual void SetCanDrawPin(bool value) = 0;
    virtual bool IsBlockMode() const = 0;
  };
  // The heads-up panel's duel health bars.
  class HeadsUp {
   public:
    virtual ~HeadsUp() = default;
    virtual void SetHP(float hp, float total, int index, bool isAuto, float limit, float delay) = 0;
    virtual void HideHP() = 0;
    // The short message for text key `key` (a tap that does nothing: "/Common/GameText6").
    virtual void ShowQuickMessageKey(const std::string& key) { (void)key; }
  };
  // The arrows of archers' volleys: an inactive arrow object, placed and shown by the caller.
  class Arrows {
   public:
    virtual ~Arrows() = default;
    virtual tk::GameObject* TakeArrow() = 0;
  };
  // The route platforms of the play.
  class Routes {
   public:
    virtual ~Routes() = default;
    virtual std::optional<tk::Vec2> NearestPlatform(tk::Vec2 pos) = 0;
    virtual void CheckFlag() = 0;
    virtual void RecheckHero() = 0;
    // The route input gate (strikes and teleports close it while they run).
    virtual void SetCanMove(bool /*value*/) {}
    // Suppresses the next dead-end message (a teleport under way).
    virtual void SetIgnoreLose(bool /*value*/) {}
  };

  // The single sound effects the pieces of a play ask for, by the sound table's SFX number.
  // Without one set, the scene's sound manager plays them.
  class Sounds {
   public:
    virtual ~Sounds() = default;
    virtual void PlaySfx(int sfx, float vol, float delay) = 0;
  };
  // Where the route platforms tapped in a play are recorded as the steps of a hint (the hint
  // manager, set by the level map).
  class HintSteps {
   public:
    virtual ~HintSteps() = default;
    virtual void AddHintStep(int platformId) = 0;
  };

  bool sceneWide = false;  // also serves loose objects at the scene root (tests, tools)
  // Sets sceneWide on a context that is already awake.
  void MakeSceneWide();

  ~LevelContext() override;
  void Awake() override;
  void OnDestroy() override;

  // The context of the play `asker` belongs to: the nearest on its parents, else a scene-wide
  // one. Null (silently) when there is none: for objects that may stand outside a level.
  static LevelContext* Find(const tk::GameObject* asker);
  static LevelContext* Find(const tk::Component& asker) { return Find(asker.gameObject()); }
  // As Find, for callers inside a level: without a context, an error naming the asker is logged
  // and a detached context answers (every collaborator missing, so every use logs too).
  static LevelContext& Of(const tk::Component& asker);
  // The kind of the level `asker` is in; null outside a level.
  static const LevelKind* KindOf(const tk::Component& asker);
  // The navigation grid of the play `asker` is in; null (silently) outside a level or in a play
  // without a grid, where figures keep the paths they were given.
  static IPathPlanner* PlannerOf(const tk::Component& asker);

  // Collaborators. A component collaborator is held weakly: gone, it counts as missing.
  void SetHost(Host* host, tk::Component* owner = nullptr) { host_.Set(host, owner); }
  void SetHeadsUp(HeadsUp* hud, tk::Component* owner = nullptr) { headsUp_.Set(hud, owner); }
  void SetArrows(Arrows* arrows, tk::Component* owner = nullptr) { arrows_.Set(arrows, owner); }
  void SetSounds(Sounds* sounds, tk::Component* owner = nullptr) { sounds_.Set(sounds, owner); }
  void SetHintSteps(HintSteps* steps, tk::Component* owner = nullptr) { hintSteps_.Set(steps, owner); }
  // The play's navigation grid: set by the grid when it wakes, left when it goes (a leaving
  // planner that is not the current one changes nothing).
  void SetPlanner(IPathPlanner* planner, tk::Component* owner = nullptr) { planner_.Set(planner, owner); }
  void LeavePlanner(const IPathPlanner* planner) { if (planner_.Get() == planner) planner_ = {}; }
  IPathPlanner* Planner() const { return planner_.Get(); }
  // Routes register themselves when they wake (the platform manager of the play) and leave when
  // they go; a leaving collaborator that is not the current one changes nothing.
  void SetRoutes(Routes* routes, tk::Component* owner = nullptr) { routes_.Set(routes, owner); }
  void LeaveRoutes(const Routes* routes) { if (routes_.Get() == routes) routes_ = {}; }
  // The routes of this play; null when it has none.
  Routes* GetRoutes() const { return routes_.Get(); }
  // The crowd registry of this play: set by the registry when it wakes, else searched for under
  // this context's object.
  void SetGroups(GroupManager* groups);

  // Retires the context: its play was replaced (a retry, another level). Reports are dropped.
  void Retire() { retired_ = true; }
  // A kind without live copies plays again on the same context.
  void Renew() { retired_ = false; }
  bool IsRetired() const { return retired_; }

  // Main thread; any time.
  const LevelKind* Kind() const;
  int CurrentLevel() const;
  Flags LevelFlags() const;
  void FinishLevel();
  void LoseLevel();
  bool IsLevelDone() const;
  bool LevelEnded() const;
  void SetCanDrawPin(bool value);
  bool IsBlockMode() const;
  void SetHP(int hp, int total, int index, bool isAuto, int limit, float delay);
  void HideHP();
  // The heads-up panel's quick message for text key `key`; logged without a panel.
  void ShowQuickMessage(const std::string& key);
  // Null, logged, when no arrow source is provided.
  tk::GameObject* TakeArrow();
  // A sound effect of this play: its Sounds, else the sound manager (logged when there is none);
  // dropped once the play is replaced.
  void PlaySfx(int sfx, float vol, float delay);
  // Records a tapped platform as a hint step; logged without a recorder, dropped once replaced.
  void AddHintStep(int platformId);
  // No platform (silently) when the play has no routes: pin levels have none.
  std::optional<tk::Vec2> NearestPlatform(tk::Vec2 pos);
  void PlatformCheckFlag();
  void PlatformRecheckHero();
  // The route input gate and the dead-end message switch; nothing without routes.
  void PlatformSetCanMove(bool value);
  void PlatformSetIgnoreLose(bool value);
  // Null, logged, when the play has no crowd registry.
  GroupManager* Groups();
  // As Groups, silently: for callers that also run outside a play of crowds.
  GroupManager* FindGroups();

 private:
  template <class I>
  struct Seam {
    I* ptr = nullptr;
    tk::Ref<tk::Component> owner;
    bool owned = false;
    void Set(I* p, tk::Component* o) { ptr = p, owner = o, owned = o != nullptr; }
    I* Get() const { return owned && !owner ? nullptr : ptr; }
  };
  Seam<Host> host_;
  Seam<HeadsUp> headsUp_;
  Seam<Arrows> arrows_;
  Seam<Sounds> sounds_;
  Seam<HintSteps> hintSteps_;
  Seam<Routes> routes_;
  Seam<IPathPlanner> planner_;
  tk::Ref<GroupManager> groups_;
  bool retired_ = false;

  // Logs that `what` is missing for this context's play.
  void Missing(const std::string& what) const;
  std::string Where() const;
};
