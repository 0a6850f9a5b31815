// The small tap buttons of a level; see Button2D.h.
#include "mechanics/pins/Button2D.h"

#include "flow/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "ui/LevelRewindPanel.h"
#include "ui/MessagePanel.h"
#include "ui/UINoInternetPanel.h"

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

bool LevelTakesTaps(bool rewind) {
  auto showing = [](auto* panel) { return panel && panel->IsShowing(); };
  if (showing(MessagePanel::Instance) || showing(UINoInternetPanel::instance)) return false;
  if (rewind && showing(LevelRewindPanel::Instance)) return false;
  return !(GameController::Instance && GameController::Instance->isLevelDone);
}

void Button2D::Press() {
  if (LevelTakesTaps(true)) callback.Invoke();
}

void Button2D2::Start() {
  if (!anim) anim = gameObject()->GetComponentInChildren<tk::Animator>(true);
}

void Button2D2::Update() {
  if (isDown) timer += scene()->time().deltaTime;
}

void Button2D2::Down() {
  if (!LevelTakesTaps(false)) return;
  if (anim) anim->SetBool("isHolding", true);
  timer = 0;
  isDown = true;
}

void Button2D2::Up() {
  if (!isDown) return;
  isDown = false;
  if (anim) {
    anim->SetBool("isHolding", false);
    if (timer < 0.3f) anim->SetTrigger("Click");
  }
  callback.Invoke();
}
