/*
 * Derives an area's locked or open look from the player's Block progress each time the object is
 * enabled. Refresh finds any unset children, works out isUnlock and updates the sprite, lock and
 * text from it. Select relies on that stored flag and does not look at progress again, so Refresh
 * must run after progress changes.
 */
#include "meta/selection/MapButton.h"

#include "flow/MenuText.h"
#include "meta/selection/MapPanel.h"
#include "platform/core/GameObject.h"
#include "state/PrefInfo.h"
#include "ui/MessagePanel.h"

TK_REGISTER_COMPONENT(MapButton) {
  t.Field("id", &MapButton::id).Field("unlockAtLevel", &MapButton::unlockAtLevel).Field("isUnlock", &MapButton::isUnlock);
  t.Field("unlockSprite", &MapButton::unlockSprite).Field("disableSprite", &MapButton::disableSprite);
  t.Field("image", &MapButton::image).Field("lockText", &MapButton::lockText).Field("lockObj", &MapButton::lockObj);
  t.Op("Refresh", &MapButton::Refresh).Op("Select", &MapButton::Select).Op("LockLine", &MapButton::LockLine);
}

void MapButton::OnEnable() { Refresh(); }

std::string MapButton::LockLine() const {
  if (unlockAtLevel == -1) return MenuText::Localized("/Common/ComingSoonText");
  return MenuText::Localized("/Common/UnlockAtText") + " " + std::to_string(unlockAtLevel);
}

void MapButton::Refresh() {
  if (!image) image = GetComponent<tk::Image>();
  if (!lockObj) lockObj = gameObject()->Find("Lock");
  if (!lockText)
    if (auto* o = gameObject()->Find("LockText")) lockText = o->GetComponent<tk::Text>();
  // The -1 test is needed because any progress would pass >= -1. With unlockAtLevel 10, progress 9
  // is locked and 10 is open.
  isUnlock = unlockAtLevel != -1 && PrefInfo::GetTotalUnlockedLevel(GameMode::Block) >= unlockAtLevel;
  if (image) image->SetSprite(isUnlock ? unlockSprite : disableSprite);
  if (lockObj) lockObj->SetActive(!isUnlock);
  if (lockText) {
    // The text is switched separately from lockObj, since it is looked up on its own and either
    // may be absent.
    lockText->gameObject()->SetActive(!isUnlock);
    lockText->SetText(isUnlock ? "" : LockLine());
  }
}

void MapButton::Select() {
  if (isUnlock) {
    if (MapPanel::Instance) MapPanel::Instance->Close();
    return;
  }
  if (MessagePanel::Instance)
    MessagePanel::Instance->SetUp(LockLine(), MenuText::Localized("/Common/MessageText"), false);
}
