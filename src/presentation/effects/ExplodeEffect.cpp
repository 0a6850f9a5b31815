/*
 * Plays a blast at a point and keeps the instance busy for a fixed time through a release
 * sequence.
 */
#include "presentation/effects/ExplodeEffect.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(ExplodeEffect) {
  t.Field("ps", &ExplodeEffect::ps).Field("debris", &ExplodeEffect::debris).Field("anim", &ExplodeEffect::anim);
}

void ExplodeEffect::Active(tk::Vec2 pos) {
  gameObject()->SetActive(true);
  transform().SetPosition(pos);
  if (ps) ps->Play();
  for (auto& d : debris)
    if (d) d->Play();
  isUsing = true;
  if (anim) {
    if (setTrigger) setTrigger(anim.get(), "Explode");
    else tk::Log::Debug("effects", "ExplodeEffect: no animation seam wired; \"Explode\" skipped");
  }
  // Otherwise a blast restarted after 1.5 s would be freed by the old timer only 0.5 s later.
  StopSequence(release_);
  release_ = StartSequence(DoRelease());
}

tk::Sequence ExplodeEffect::DoRelease() {
  co_await tk::Wait(kBusySeconds);
  isUsing = false;
}
