// PlatformSelector: the tap area of a platform. A tap on it chooses the platform as the heroes'
// destination when input is open (PlatformManager::InputOpen).
// A scene component on a child of its Platform (with a collider); the platform is found on
// creation. Main thread.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class Platform;

class PlatformSelector : public tk::Component {
  TK_COMPONENT(PlatformSelector, tk::Component)
 public:
  tk::Ref<Platform> platform;

  // The platform's OnSelect(platform), without the gate. Any time after creation.
  void Select();
  // The tap: Select() when input is open; callable from automation.
  void Touch();
  void OnPointerDown(const tk::PointerEvent&) override { Touch(); }
  void Awake() override;
};
