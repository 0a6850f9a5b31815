// Pin: jam detection of a sliding pin; see Pin.h.
#include "mechanics/pins/Pin.h"

#include "battle/FigureKind.h"
#include "mechanics/pins/TouchPin.h"
#include "platform/core/GameObject.h"

TK_REGISTER_COMPONENT(Pin) {
  t.Field("touchPin", &Pin::touchPin).Field("parent", &Pin::parent).Field("canDetect", &Pin::canDetect);
}

void Pin::OnTriggerEnter2D(tk::Collider2D* other) {
  if (!other || !canDetect || !touchPin) return;
  if (other == parent.get() || other->gameObject()->tag != Tags::kPin) return;
  // Colliders of the same pin never jam it.
  if (other->gameObject()->GetComponentInParent<TouchPin>() == touchPin.get()) return;
  touchPin->Jam();
}
