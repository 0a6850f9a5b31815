// DirectionArrow: the arrow a hero platform shows along one open link. A tap on it sends the
// heroes along that link when input is open (PlatformManager::InputOpen).
// A scene component on a child of its Platform (with a collider for the tap); the platform is
// found on creation. Main thread.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class Platform;

class DirectionArrow : public tk::Component {
  TK_COMPONENT(DirectionArrow, tk::Component)
 public:
  int id = 0;  // the index of the link it stands for
  tk::Ref<Platform> platform;

  // Shows / hides the arrow's object. Any time.
  void SetUp();
  void Hide();
  // The tap: the parent platform's OnSelect(this) when input is open; callable from automation.
  void Touch();
  void OnPointerDown(const tk::PointerEvent&) override { Touch(); }
  void Awake() override;
};
