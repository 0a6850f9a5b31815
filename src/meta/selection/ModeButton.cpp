/*
 * Shows a mode's progress or its lock line on the home screen and opens what a press leads to.
 * Refresh, run on each enable, compares playable levels with finished ones and sets canSelect and
 * pulse_. Update then only animates the notice while pulse_ is set. Select works from the mode and
 * its level total, not from canSelect, so a locked mode can still be pressed.
 */
#include "meta/selection/ModeButton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "flow/Controller.h"
#include "ui/home/Home.h"
#include "flow/MenuText.h"
#include "meta/selection/LevelChallengePanel.h"
#include "platform/core/GameObject.h"
#include "state/PrefInfo.h"
#include "ui/FinishEndlessPanel.h"

TK_REGISTER_COMPONENT(ModeButton) {
  t.Field("mode", &ModeButton::mode).Field("text", &ModeButton::text).Field("notiObj", &ModeButton::notiObj);
  t.Field("canSelect", &ModeButton::canSelect).Field("iconSprites", &ModeButton::iconSprites);
  t.Field("disableSprites", &ModeButton::disableSprites).Field("panelLockSprite", &ModeButton::panelLockSprite);
  t.Field("panelUnlockSprite", &ModeButton::panelUnlockSprite).Field("iconImg", &ModeButton::iconImg);
  t.Field("panelImg", &ModeButton::panelImg);
  t.Op("Refresh", &ModeButton::Refresh).Op("Select", &ModeButton::Select);
  t.StaticOp("ProgressText", &ModeButton::ProgressText).StaticOp("LockedText", &ModeButton::LockedText);
}

void ModeButton::Bind() {
  // Only unset references are looked up, so ones assigned beforehand win and Refresh can call this
  // each time.
  if (!panelImg) panelImg = GetComponent<tk::Image>();
  if (!text)
    if (auto* o = gameObject()->Find("Text")) text = o->GetComponent<tk::Text>();
  if (!iconImg)
    if (auto* o = gameObject()->Find("Icon")) iconImg = o->GetComponent<tk::Image>();
  if (!notiObj) notiObj = gameObject()->Find("Noti");
}

std::string ModeButton::ProgressText(int done, int playable) {
  return MenuText::Pad2(done) + "/" + MenuText::Pad2(playable);
}

std::string ModeButton::LockedText(GameMode mode) {
  if (Controller::GetTotalLevel(mode) <= 0) return MenuText::Localized("/Home/ComingSoon");
  // The unlock table has no row for mode 0, so mode 1 reads row 0; a mode outside the table counts
  // as never unlocked.
  const int row = int(mode) - 1;
  const int first = row >= 0 && row < int(Controller::levelChallengeUnlock.size())
                        ? Controller::levelChallengeUnlock[size_t(row)][0]
                        : Controller::kNever;
  // A mode that no Block level opens says it is on its way, not "Lv.9999".
  if (first >= Controller::kNever) return MenuText::Localized("/Home/ComingSoon");
  return "<sprite=4>Lv." + std::to_string(first);
}

void ModeButton::OnEnable() { Refresh(); }

void ModeButton::Refresh() {
  Bind();
  // The unlock table may allow more levels than the mode has; with 20 allowed and 15 in total, 15
  // are playable.
  const int playable = std::min(Controller::GetMaxLevel(mode), Controller::GetTotalLevel(mode));
  const size_t art = size_t(std::max(0, int(mode) - 1));
  canSelect = playable > 0;
  if (canSelect) {
    // The unlocked total includes the level still to be won, so 4 unlocked means 3 done.
    const int done = PrefInfo::GetTotalUnlockedLevel(mode) - 1;
    if (iconImg && art < iconSprites.size()) iconImg->SetSprite(iconSprites[art]);
    if (panelImg) panelImg->SetSprite(panelUnlockSprite);
    if (text) text->SetText(ProgressText(done, playable));
    // The notice shows while something is left to play: 3 of 12 pulses, 12 of 12 does not.
    pulse_ = done < playable;
  } else {
    if (iconImg && art < disableSprites.size()) iconImg->SetSprite(disableSprites[art]);
    if (panelImg) panelImg->SetSprite(panelLockSprite);
    if (text) text->SetText(LockedText(mode));
    pulse_ = false;
  }
  if (notiObj) {
    notiObj->SetActive(pulse_);
    // Update leaves the last scale in place when pulsing ends, so size and phase start afresh
    // here.
    notiObj->transform().SetLocalScale({1, 1});
  }
  phase = 0;
}

void ModeButton::Update() {
  if (!pulse_ || !notiObj) return;
  // One pulse takes 40 updates and moves the scale between 0.875 and 1.125.
  phase += std::numbers::pi_v<float> / 20;
  const float s = 1 + 0.125f * std::sin(phase);
  notiObj->transform().SetLocalScale({s, s});
}

void ModeButton::Select() {
  // Once home has started leaving for a level, further presses are ignored.
  if (Home::Instance && Home::Instance->isStarted) return;
  // The total is used rather than the playable count, so a Dungeon or Dig mode with nothing
  // playable yet still opens its panel, which then shows the lock notice. Other modes, or one with
  // no levels, get the more-levels message.
  const bool hasGrid = (mode == GameMode::Dungeon || mode == GameMode::Dig) && Controller::GetTotalLevel(mode) > 0;
  if (hasGrid) {
    if (LevelChallengePanel::Instance) LevelChallengePanel::Instance->SetUp(mode);
  } else if (FinishEndlessPanel::Instance) {
    FinishEndlessPanel::Instance->SetUp(MenuText::Localized("/Home/MoreLevelsText"));
  }
}
