/*
 * Turns one grid cell's level index and state into its sprite, number and text colour, then
 * animates and routes presses from the two flags SetUp leaves behind. Update does work only while
 * isSelected is set, and Select checks isLocked before anything else. SetUp can be called again on
 * the same button for another level, so it restarts the animation each time.
 */
#include "meta/selection/LevelButton.h"

#include <cmath>
#include <numbers>

#include "flow/MenuText.h"
#include "meta/selection/LevelChallengePanel.h"
#include "meta/selection/SelectLevelPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "ui/MessagePanel.h"

TK_REGISTER_COMPONENT(LevelButton) {
  t.Field("level", &LevelButton::level).Field("mode", &LevelButton::mode).Field("levelText", &LevelButton::levelText);
  t.Field("panelImg", &LevelButton::panelImg).Field("lockedSprite", &LevelButton::lockedSprite);
  t.Field("unlockedSprite", &LevelButton::unlockedSprite).Field("currentSprite", &LevelButton::currentSprite);
  t.Field("frameSprites", &LevelButton::frameSprites).Field("passedColor", &LevelButton::passedColor);
  t.Field("currentColor", &LevelButton::currentColor).Field("lockColor", &LevelButton::lockColor);
  t.Field("isLocked", &LevelButton::isLocked).Field("isSelected", &LevelButton::isSelected);
  t.Op("Select", &LevelButton::Select);
  t.Runtime({"isLocked", "isSelected"});
}

void LevelButton::Awake() { Bind(); }

void LevelButton::Bind() {
  if (!panelImg) panelImg = GetComponent<tk::Image>();
  if (!levelText)
    if (tk::GameObject* n = gameObject()->Find("Number")) levelText = n->GetComponent<tk::Text>();
}

void LevelButton::SetUp(int index, GameMode buttonMode, State s) {
  Bind();
  level = index;
  mode = buttonMode;
  isLocked = s == State::Locked;
  isSelected = s == State::Current;
  a = 0;
  frame = 0;
  speedTimer = kFrameSeconds;
  // Update stops touching the scale once the cell is no longer current, so a cell caught mid-pulse
  // would keep its swollen size without this reset.
  transform().SetLocalScale({1, 1});
  const std::string& sprite = isSelected ? currentSprite : (isLocked ? lockedSprite : unlockedSprite);
  if (panelImg) panelImg->SetSprite(sprite);
  if (levelText) {
    levelText->SetText(std::to_string(index + 1));
    levelText->color = isSelected ? currentColor : (isLocked ? lockColor : passedColor);
  }
}

void LevelButton::Update() {
  if (!isSelected) return;
  // A full pulse takes 60 updates, and the scale swings between about 0.92 and 1.08 (1 ± 1/13).
  a += std::numbers::pi_v<float> / 30;
  const float s = 1 + std::sin(a) / 13;
  transform().SetLocalScale({s, s});
  if (frameSprites.empty() || !panelImg) return;
  // Unscaled time keeps the frames cycling when game time is slowed or stopped. currentSprite
  // stays up for the first 0.08 s, after which the cycle goes on from index 1, or 0 if there is
  // just one frame.
  speedTimer -= scene()->time().unscaledDeltaTime;
  if (speedTimer > 0) return;
  speedTimer = kFrameSeconds;
  frame = (frame + 1) % int(frameSprites.size());
  panelImg->SetSprite(frameSprites[size_t(frame)]);
}

void LevelButton::Select() {
  if (isLocked) {
    if (MessagePanel::Instance)
      MessagePanel::Instance->SetUp(MenuText::Localized("/Common/KeepPlaying"), MenuText::Localized("/Common/MessageText"),
                                    false);
    return;
  }
  if (mode == GameMode::Block) {
    // The index is passed on 0-based, as the cell holds it; LevelChallengePanel adds the 1 itself.
    if (SelectLevelPanel::Instance) SelectLevelPanel::Instance->OnSelected(level);
  } else if (LevelChallengePanel::Instance) {
    LevelChallengePanel::Instance->OnSelected(level);
  }
}
