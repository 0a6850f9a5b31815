// Platform: a standing place of a route level. It may hold one crowd and links to the platforms a
// crowd standing here may go to. A platform holding the heroes shows an arrow along each open
// link; tapping an arrow, or the destination platform itself, sends the heroes there. The travel
// count is how many more times heroes may stand here; a used-up platform shows its X mark and is
// not offered. In levels of other kinds a platform only serves as a standing place found by
// position (PlatformManager::FindNearest).
// A scene component below the level's PlatformManager; lives as long as the level asset. Other
// objects keep Ref<Platform>. Everything runs on the main thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "battle/CharacterGroup.h"
#include "battle/RouteStop.h"
#include "mechanics/platforms/DirectionArrow.h"
#include "mechanics/platforms/Flag.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/ui/Animator.h"

class GroupManager;

class Platform : public RouteStop {
  TK_COMPONENT(Platform, RouteStop)
 public:
  int id = -1;  // index in PlatformManager::platforms; -1 until the manager assigns it
  int travelCount = 0;
  tk::Ref<tk::SpriteRenderer> groundSR, backSR, frontSR;
  std::vector<std::string> backSprites;  // back piece per ground theme index
  tk::Ref<tk::TextMesh> hintText;
  std::string multiTravelSprite, normalTravelSprite;
  std::vector<tk::Ref<Platform>> linkedPlatform;  // directed links
  std::vector<bool> isBlocked;                     // parallel to linkedPlatform
  tk::Ref<CharacterGroup> group;                   // the crowd standing here, or null
  tk::Ref<tk::GameObject> otherObj;                // an occupant that keeps the platform offered
  std::vector<tk::Ref<DirectionArrow>> stocks;     // one arrow per link
  tk::Ref<tk::GameObject> xMarkObj;
  tk::Ref<tk::GameObject> hintObj;
  tk::Ref<tk::Animator> hintObjAnim;
  tk::Ref<tk::ParticleSystem> smokePS, lightPS;
  tk::Event callback, callbackArrive;  // level reactions when this platform is chosen
  tk::Ref<Flag> flag;
  bool overwriteHintPos = false;
  int queueHintIndex = -1, currentHintIndex = -1;
  // Source platforms that offer this one, once per offer (the selection list).
  std::vector<tk::Ref<Platform>> onPlatformSelected;

  // Every tap on a platform is reported with its id to the hint recorder of its play
  // (LevelContext::AddHintStep: the hint manager, which records only in recording mode).

  // 2D world position: the walking target of crowds. Any time.
  tk::Vec2 GetPos() const override;
  CharacterGroup* GetGroup() const override { return group.get(); }
  bool HasOtherOccupant() const override { return bool(otherObj); }
  int TravelsLeft() const override { return travelCount; }
  // Re-detects the crowd here (closer than 0.8, not dead); raises the flag and advances the hint
  // bubble. True when a hero crowd stands here.
  bool CheckHero();
  // One stay used: travelCount − 1 and the front piece for what is left.
  void CheckTravelCount();
  // Shows the X mark exactly when travelCount is 0; returns whether it shows.
  bool CheckCanTravel();
  // Withdraws the previous offers, then offers the open links that are not dead ends (arrows
  // and selection lists). True if any.
  bool ShowDirection();
  // Withdraws every offer of this platform.
  void HideDirection();
  // The player tapped arrow `arrow` of this platform (input gate already passed).
  void OnSelect(DirectionArrow* arrow);
  // The player tapped this platform (`platform` is this platform).
  void OnSelect(Platform* platform);
  // A source's answer to its destination being tapped: the heroes walk there.
  void OnPlatformSelectedCallback(Platform* platform);
  // Opens link `index` (level events). The road keeps its look.
  void SetUnBlock(int index);
  // The hint bubble: shows step `index`, or queues it when one already shows.
  void SetHint(int index);
  // Heroes arrived: the bubble changes to the queued number or hides.
  void CheckHint();
  // Empties the selection list.
  void Clear() { onPlatformSelected.clear(); }
  // True while the X mark shows.
  bool XMarkShown() const;
  // Whether a crowd sent here would meet nothing and have no stay left.
  bool IsDeadEnd() const;
  // The heads-up panel's quick message for text key `key` (LevelScreens::quickMessage); with
  // `offerRetry` it stays and offers the Retry button (the heroes have nowhere left to go).
  static void ShowQuickMessage(const std::string& key, bool offerRetry = false);

  void Start() override;

 private:
  tk::Sequence DoSetUp();
  tk::Sequence DoAfterSelected(tk::Ref<Platform> platform);
  tk::Sequence DoShowHint(int index);
  tk::Sequence DoShake();
  tk::Sequence DoHideHint();
  CharacterGroup* FindGroup(float radius, bool skipDead) const;
  // The crowd registry of this platform's play; null outside one.
  GroupManager* Registry() const;
  static constexpr float kMoveTimeout = 30.0f;  // longest wait for a move to end
  void SetFront(bool multi);
};
