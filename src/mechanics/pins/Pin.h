// Pin: the contact sensor on the sliding body of a pin. While its pin slides (canDetect) a touch
// of another collider tagged "Pin" (not the pin's own `parent`) jams the owning TouchPin.
// Lives on a trigger collider's object under the pin; set up by the level file.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider2D.h"

class TouchPin;

class Pin : public tk::Component {
  TK_COMPONENT(Pin, tk::Component)
 public:
  tk::Ref<TouchPin> touchPin;        // the owning pin
  tk::Ref<tk::Collider2D> parent;    // the pin's own collider, never an obstacle
  bool canDetect = false;            // true while the pin slides

  // Physics callback (after a step): jams the pin on another pin.
  void OnTriggerEnter2D(tk::Collider2D* other) override;
};
