/*
 * Lowers the deck once: Start sets the raised look, and the first activation starts a short scale
 * ease.
 */
#include "mechanics/hazards/Bridge.h"

TK_REGISTER_COMPONENT(Bridge) {
  t.Field("anim", &Bridge::anim).Field("deck", &Bridge::deck).Field("isOpen", &Bridge::isOpen);
  t.Op("OnActivated", &Bridge::OnActivated);
}

void Bridge::Start() {
  if (!anim) anim = gameObject()->GetComponent<tk::Animator>();
  if (anim) anim->SetTrigger("Close");
  // Raised: the deck stands on its end, foreshortened.
  if (deck && !isOpen) deck->transform().SetLocalScale({1, 0.15f});
}

void Bridge::OnActivated() {
  if (isOpen) return;
  // Set before the ease starts, so a second activation cannot start another.
  isOpen = true;
  if (anim) anim->SetTrigger("Open");
  StartSequence(DoLower());
}

tk::Sequence Bridge::DoLower() {
  if (!deck) co_return;
  for (int i = 0; i < 24; ++i) {
    tk::Vec2 s = deck->transform().localScale();
    // Each frame closes a fifth of the gap: 0.15, 0.32, 0.456. After 24 frames about 0.004 is
    // left, which the last line removes.
    s.y += (1 - s.y) * 0.2f;
    deck->transform().SetLocalScale(s);
    co_await tk::NextFrame();
  }
  deck->transform().SetLocalScale({1, 1});
}
