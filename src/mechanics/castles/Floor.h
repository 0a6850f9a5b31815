// Floor: one storey of a castle on a castle level. It may hold one crowd (standing in its window),
// lists the floors a crowd standing here may strike, and takes the player's tap: a short press on
// a floor held by another crowd sends the heroes there when their floor is a base or is connected
// to it (CharacterGroup::Attack). It also falls, breaks and raises dust for its castle.
// A scene component (with a collider) under its Castle; lives as long as the play's copy.
// Everything runs on the main thread.
#pragma once
#include <vector>

#include "battle/CharacterGroup.h"
#include "battle/IFloor.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/particles/ParticleSystem.h"

class Castle;
class CastleManager;
class GroupManager;

class Floor : public tk::Component, public IFloor {
  TK_COMPONENT(Floor, tk::Component)
 public:
  static constexpr float kHeight = 1.14f;     // one storey
  static constexpr float kLongPress = 0.25f;  // a press this long or longer is not a tap
  static constexpr float kAttackTimeout = 30.0f;  // longest strike before input reopens

  std::vector<tk::Ref<Floor>> connectedFloors;  // floors a crowd here may strike
  tk::Ref<CharacterGroup> group;                // the crowd on this floor, or null
  bool isBased = false;                         // a hero base: a crowd here may strike any floor
  tk::Ref<Castle> castle;
  tk::Ref<tk::GameObject> holder;               // parent of the registered crowd
  tk::Ref<tk::GameObject> main;                 // the floor's drawing
  tk::Ref<tk::ParticleSystem> dirtPs, breakPS, selectPS;
  tk::Ref<tk::GameObject> handTut, handTut2;    // optional tutorial hands
  bool isDown = false;
  float timer = 0;
  int id = -1;  // index among the play's floors (hint steps); set by the castle manager

  // IFloor.
  tk::Vec2 FloorPosition() const override { return transform().position(); }
  CharacterGroup* FloorGroup() const override { return group.get(); }
  void RegisterGroup(CharacterGroup* g) override;
  void ClearGroup() override { group = nullptr; }
  void SettleCastle(std::function<void(bool)> settled) override;
  bool IsCastleClear() const override;
  void TakeCastle() override;
  bool MoveToNext() override;
  tk::Component* FloorComponent() override { return this; }

  // Hides the drawing and the crowd's holder (a collapsed floor).
  void Hide();
  void ShowDirt();
  void ShowBreak();
  // The press and release of the player's finger (also operations for scripts).
  void TouchDown();
  void TouchUp();
  // A press and release in one call, through the same gate as a finger.
  void Tap();
  // Whether a tap here now would send the heroes (input open, a crowd here, reachable).
  bool CanBeAttacked() const;
  // Falls to `target` (world), a fifth of the way a frame; then lands with dust and a shake.
  tk::Sequence DoFall(tk::Vec2 target);

  void OnPointerDown(const tk::PointerEvent&) override { TouchDown(); }
  void OnPointerUp(const tk::PointerEvent&) override { TouchUp(); }
  void Start() override;
  void Update() override;

 private:
  tk::Sequence DoSetUp();
  tk::Sequence DoWatchAttack();
  tk::Sequence DoShowSecondHand();
  GroupManager* Registry() const;
  // The play's crowd of heroes (the registry's, or the first hero crowd registered).
  CharacterGroup* Heroes() const;
  CastleManager* Manager() const;
  bool InputOpen() const;
  void Select();
};
