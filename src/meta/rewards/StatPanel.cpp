/*
 * Eases a displayed hit-point value toward a target and pulses the bar's scale after a hit. Set
 * and SetAuto write the target `toHp` and the shake time, and Update turns them into fill, text
 * and scale on each frame. The automatic decrease is a sequence that lowers the same target, so
 * Set stops it before writing a new one.
 */
#include "meta/rewards/StatPanel.h"

#include <algorithm>
#include <cmath>

#include "flow/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(StatPanel) {
  t.Field("hpBar", &StatPanel::hpBar).Field("iconImg", &StatPanel::iconImg).Field("hpText", &StatPanel::hpText);
  t.Field("avatarObj", &StatPanel::avatarObj).Field("bossSprites", &StatPanel::bossSprites);
  t.Field("heroSprites", &StatPanel::heroSprites).Field("limit", &StatPanel::limit).Field("isAuto", &StatPanel::isAuto);
  t.Op("Set", &StatPanel::Set).Op("SetAuto", &StatPanel::SetAuto).Op("Shown", &StatPanel::Shown);
}

namespace {
constexpr float kPi = 3.14159265f;
}

// The resting scale that the shake swings around and returns to.
void StatPanel::Awake() { defaultScale = transform().localScale().x; }

void StatPanel::SetIcon(bool isHero) {
  if (!iconImg || !avatarObj || !avatarObj->activeInHierarchy()) return;
  if (isHero) {
    int skin = PrefInfo::GetCurrentSkin(0);
    if (skin >= 0 && skin < int(heroSprites.size())) iconImg->SetSprite(heroSprites[skin]);
  } else if (!bossSprites.empty()) {
    // The boss picture follows the level being played.
    int level = GameController::Instance ? std::max(0, GameController::Instance->currentLevel) : 0;
    // The level wraps over the list: with nine pictures, level 10 shows index 1.
    iconImg->SetSprite(bossSprites[size_t(level) % bossSprites.size()]);
  }
}

void StatPanel::Set(float hp, float totalHp, bool isHero) {
  if (autoSeq_) StopSequence(autoSeq_);
  autoSeq_ = 0;
  isAuto = false;
  shakeLeft_ = shakeTimer;
  // A total of zero or less becomes 1, since Update divides by it.
  total = totalHp > 0 ? totalHp : 1;
  toHp = hp;
  SetIcon(isHero);
}

void StatPanel::SetAuto(float hp, float totalHp, bool autoDecrease, float limitHp, bool isHero, float delay) {
  // Must come first: it ends the earlier decrease and sets `total`, from which the step is
  // computed. With total 100 and limit 50 the step is 5, so a full bar needs ten steps, about 2 s
  // after the delay. A limit at or above the total starts no decrease.
  Set(hp, totalHp, isHero);
  limit = limitHp;
  isAuto = autoDecrease;
  delta = (total - limit) / 10;
  if (isAuto && delta > 0) autoSeq_ = StartSequence(DoAutoDecrease(delay));
}

tk::Sequence StatPanel::DoAutoDecrease(float delay) {
  co_await tk::Wait(delay);
  while (toHp > limit) {
    co_await tk::Wait(0.2f);
    toHp = std::max(limit, toHp - delta);
    shakeLeft_ = 0.1f;
  }
}

void StatPanel::Update() {
  // Closes a fifth of the gap per frame: from 100 toward 0 it shows 80, 64, 51. The pace therefore
  // follows the frame rate.
  currentHP += (toHp - currentHP) * 0.2f;
  if (hpBar) hpBar->SetFillAmount(currentHP / total);
  if (hpText) hpText->SetText(std::to_string(int(std::lround(currentHP))));
  tk::Vec2 s = transform().localScale();
  if (shakeLeft_ > 0) {
    shakeLeft_ -= scene() ? scene()->time().deltaTime : 1 / 60.f;
    // A tenth of a turn per frame, so one swing lasts ten frames and moves the scale by at most
    // 1/28, about 0.036.
    a += kPi / 5;
    float v = defaultScale + std::sin(a) / 28;
    transform().SetLocalScale({v, v});
  } else {
    float v = s.x + (defaultScale - s.x) * 0.3f;
    transform().SetLocalScale({v, v});
  }
}
