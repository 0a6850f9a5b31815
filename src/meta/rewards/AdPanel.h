// AdPanel: the backdrop behind the banner ad, a strip along the bottom of the screen. While a
// banner shows (the screens then lay out above the strip it reserves, tk::Canvas::reservedBottom)
// the backdrop fills the strip, so that nothing of the game shows beside or under the banner; it
// hides when the banner goes (taken down by a request, or held while a level plays).
// Scene object under the main UI canvas, single Instance from Awake to OnDestroy.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

class AdPanel : public tk::Component {
  TK_COMPONENT(AdPanel, tk::Component)
 public:
  static inline AdPanel* Instance = nullptr;
  ~AdPanel() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  tk::Ref<tk::GameObject> backdrop;  // "Backdrop": the strip's picture

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;
  // Whether the backdrop is up (a banner shows).
  bool IsShown() const;
};
