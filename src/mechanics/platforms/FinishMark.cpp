// The end-of-route mark; see FinishMark.h.
#include "mechanics/platforms/FinishMark.h"

#include "platform/core/GameObject.h"

TK_REGISTER_COMPONENT(FinishMark) {
  t.Field("anim", &FinishMark::anim);
  t.Op("SetUp", &FinishMark::SetUp).Op("Hide", &FinishMark::Hide).Op("Deactive", &FinishMark::Deactive);
}

// Instance is set before the object is switched off, so the hidden mark can still be reached
// through it.
void FinishMark::Start() {
  Instance = this;
  transform().SetLocalPosition({0, 0});
  gameObject()->SetActive(false);
}

void FinishMark::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FinishMark::SetUp() {
  // Activated first, because the closing sequence runs on this object.
  gameObject()->SetActive(true);
  StartSequence(DoClose());
}

tk::Sequence FinishMark::DoClose() {
  co_await tk::Wait(1.0f);
  Hide();
}

// Only triggers the animation; the object stays active until Deactive is called.
void FinishMark::Hide() {
  if (anim) anim->SetTrigger("Close");
}

void FinishMark::Deactive() { gameObject()->SetActive(false); }
