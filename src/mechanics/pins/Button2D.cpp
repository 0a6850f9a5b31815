// The small tap buttons of a level; see Button2D.h.
#include "mechanics/pins/Button2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "mechanics/levels/LevelControl.h"
#include "ui/framework/InputHolds.h"

TK_REGISTER_COMPONENT(Button2D) {
  t.Field("callback", &Button2D::callback);
  t.Op("Press", &Button2D::Press);
}

TK_REGISTER_COMPONENT(Button2D2) {
  t.Field("callback", &Button2D2::callback).Field("anim", &Button2D2::anim);
  t.Field("isDown", &Button2D2::isDown).Field("timer", &Button2D2::timer);
  t.Op("Down", &Button2D2::Down).Op("Up", &Button2D2::Up);
  t.Runtime({"isDown", "timer"});
}

TK_REGISTER_COMPONENT(SpriteButton) {
  t.Field("action", &SpriteButton::action);
  t.Op("Press", &SpriteButton::Press);
}

// Without a current LevelControl the level counts as not over, so only the dialogs can block a
// tap.
bool LevelTakesTaps(bool rewind) {
  using H = InputHolds::Hold;
  if (InputHolds::Any({H::Message, H::NoInternet})) return false;
  if (rewind && InputHolds::Any({H::Rewind})) return false;
  const LevelControl* control = LevelControl::Current();
  return !(control && control->IsLevelDone());
}

void Button2D::Press() {
  if (LevelTakesTaps(true)) callback.Invoke();
}

void Button2D2::Start() {
  // An animator bound by the level file is kept.
  if (!anim) anim = gameObject()->GetComponentInChildren<tk::Animator>(true);
}

void Button2D2::Update() {
  if (isDown) timer += scene()->time().deltaTime;
}

void Button2D2::Down() {
  // A refused touch leaves isDown false, so the matching Up does nothing either.
  if (!LevelTakesTaps(false)) return;
  if (anim) anim->SetBool("isHolding", true);
  // Restarts the count for this hold; otherwise earlier holds would add up and suppress "Click".
  timer = 0;
  isDown = true;
}

void Button2D2::Up() {
  if (!isDown) return;
  // Cleared before the callback runs, so a second Up without a new Down is ignored.
  isDown = false;
  if (anim) {
    anim->SetBool("isHolding", false);
    // A hold of 0.2 s fires "Click", one of 0.5 s does not; the callback runs after both.
    if (timer < 0.3f) anim->SetTrigger("Click");
  }
  callback.Invoke();
}
