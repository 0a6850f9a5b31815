/*
 * Flies an arrow to the place where it was enabled: OnEnable takes the current position as the
 * target, so callers must place the arrow before activating it.
 */
#include "battle/Arrow.h"

#include <cmath>

#include "platform/core/Scene.h"

TK_REGISTER_COMPONENT(Arrow) {
  t.Field("flightTime", &Arrow::flightTime).Field("stuckTime", &Arrow::stuckTime).Field("from", &Arrow::from);
  t.Field("isFlying", &Arrow::isFlying).Field("target", &Arrow::target);
}

void Arrow::OnEnable() {
  target = transform().position();
  StartSequence(DoFly());
}

tk::Sequence Arrow::DoFly() {
  isFlying = true;
  const tk::Vec2 start = target + from;
  const tk::Vec2 d = target - start;
  transform().SetRotation(std::atan2(d.y, d.x) * 57.29578f);
  for (float t = 0; t < flightTime; t += scene()->time().deltaTime) {
    const float k = flightTime > 0 ? t / flightTime : 1;
    transform().SetPosition(start + d * k);
    co_await tk::NextFrame();
  }
  // The loop ends with k still below 1, so the arrow is set exactly on its target here.
  transform().SetPosition(target);
  isFlying = false;
  co_await tk::Wait(stuckTime);
  gameObject()->SetActive(false);
}
