/*
 * Turns a number change into a short-lived text: SetUp writes it and starts DoShow, which scales
 * the object in, holds it and scales it out. Both share timer, so a change during the hold only
 * refills it.
 */
#include "battle/DamagePopUpText.h"

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

TK_REGISTER_COMPONENT(DamagePopUpText) {
  t.Field("t", &DamagePopUpText::t).Field("text", &DamagePopUpText::text).Field("timer", &DamagePopUpText::timer);
  t.Op("SetUp", &DamagePopUpText::SetUp);
  t.Runtime({"timer"});
}

std::string DamagePopUpText::TextFor(int damage, int multiply) {
  if (multiply < 2) return damage >= 1 ? "+" + std::to_string(damage) : std::to_string(damage);
  return damage >= 1 ? "X" + std::to_string(multiply) : std::to_string(multiply);
}

void DamagePopUpText::SetUp(int damage, int multiply) {
  if (!t) t = gameObject();
  if (text) text->SetText(TextFor(damage, multiply));
  timer = 1;
  if (gameObject()->activeSelf() && IsRunning(show_)) return;  // the running animation shows it
  gameObject()->SetActive(true);
  if (gameObject()->activeInHierarchy()) show_ = StartSequence(DoShow());
}

tk::Sequence DamagePopUpText::DoShow() {
  tk::Transform& tr = gameObject()->transform();
  float s = 0;
  while (s < 0.98f) {
    tr.SetLocalScale({s, s});
    // Each frame covers a fifth of the distance left: 0, 0.2, 0.36 and so on, so the 0.98 bound
    // ends a growth that would only creep towards 1.
    s = tk::Lerp(s, 1.0f, 0.2f);
    co_await tk::NextFrame();
  }
  while (timer > 0) {
    timer -= scene()->time().deltaTime;
    co_await tk::NextFrame();
  }
  while (s > 0.02f) {
    tr.SetLocalScale({s, s});
    s = tk::Lerp(s, 0.0f, 0.25f);
    co_await tk::NextFrame();
  }
  gameObject()->SetActive(false);
}

void DamagePopUpText::OnDisable() {
  if (text) text->SetText("");
}
