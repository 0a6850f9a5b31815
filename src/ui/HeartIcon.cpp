/*
 * Keeps a heart display on its unlimited look. OnEnable and each heart-count notification end in
 * the same ShowUnlimited, while the time notification can write a countdown into the same
 * timeText, so whichever ran last decides what that label reads. Start connects both signals
 * unless the display is to hide itself.
 */
#include "ui/HeartIcon.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "state/HeartManager.h"

TK_REGISTER_COMPONENT(HeartIcon) {
  t.Field("amountText", &HeartIcon::amountText).Field("timeText", &HeartIcon::timeText);
  t.Field("timePanel", &HeartIcon::timePanel).Field("unlimitedIcon", &HeartIcon::unlimitedIcon);
  t.Field("moreIcon", &HeartIcon::moreIcon).Field("onClick", &HeartIcon::onClick);
  t.Field("isActive", &HeartIcon::isActive).Field("willHideWhenUnlimited", &HeartIcon::willHideWhenUnlimited);
  t.Op("OnUpdate", &HeartIcon::OnUpdate).Op("OnUpdateTime", &HeartIcon::OnUpdateTime).Op("OnClick", &HeartIcon::OnClick);
  t.Runtime({"isActive"});
}

void HeartIcon::Start() {
  // Returning here leaves both signals unconnected, so a display hidden at its start hears no
  // heart notifications.
  if (willHideWhenUnlimited) {
    gameObject()->SetActive(false);
    return;
  }
  heartsChanged_ = HeartManager::onUpdate.Connect([this](int n) { OnUpdate(n); });
  timeChanged_ = HeartManager::onUpdateTime.Connect([this](double s) { OnUpdateTime(s); });
}

void HeartIcon::ShowUnlimited() {
  if (amountText) amountText->SetText("");
  if (timeText) timeText->SetText(kLivesText);
  if (unlimitedIcon) unlimitedIcon->SetActive(true);
  if (moreIcon) moreIcon->SetActive(false);
  if (timePanel) timePanel->SetActive(false);
}

void HeartIcon::OnEnable() {
  isActive = true;
  ShowUnlimited();
}

void HeartIcon::OnDisable() { isActive = false; }

void HeartIcon::OnUpdate(int) {
  if (willHideWhenUnlimited) gameObject()->SetActive(false);
  ShowUnlimited();
}

void HeartIcon::OnUpdateTime(double span) {
  if (!isActive) return;
  if (HeartManager::MAX_HEART > 5) {
    if (timePanel) timePanel->SetActive(true);
    // Fractions are cut and zero or negative spans read 00:00. Minutes are not folded into hours:
    // 125.7 gives 02:05 and 3725 gives 62:05.
    long total = span > 0 ? long(span) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", total / 60, total % 60);
    if (timeText) timeText->SetText(buf);
  } else {
    if (timeText) timeText->SetText(kLivesText);
    if (timePanel) timePanel->SetActive(false);
  }
}

void HeartIcon::OnClick() { onClick.Invoke(); }
