#include "meta/selection/FinishChallengePanel.h"

#include <algorithm>

#include "flow/Controller.h"
#include "flow/GameController.h"
#include "flow/MenuText.h"
#include "meta/selection/SelectionFlags.h"
#include "ui/ScreenBinding.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/sound/SoundManager.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(FinishChallengePanel) {
  t.Field("modeText", &FinishChallengePanel::modeText).Field("playText", &FinishChallengePanel::playText);
  t.Field("previewImg", &FinishChallengePanel::previewImg).Field("previewSprites", &FinishChallengePanel::previewSprites);
  t.Field("clip", &FinishChallengePanel::clip);
  t.Op("SetUp", &FinishChallengePanel::SetUp).Op("IsShowing", &FinishChallengePanel::IsShowing);
  t.Op("PlayNormal", &FinishChallengePanel::PlayNormal);
}

namespace {
int NormalLevelToPlay() {
  return Controller::CurrentLevelOf(GameMode::Block);
}
}  // namespace

tk::Status FinishChallengePanel::PostInit() {
  Instance = this;
  const char* screen = "screens/FinishChallengePanel";
  for (tk::Status s : {ScreenBinding::Bind(*gameObject(), modeText, "ModeText", screen),
                       ScreenBinding::Bind(*gameObject(), playText, "PlayButton/Text", screen),
                       ScreenBinding::Bind(*gameObject(), previewImg, "Preview", screen)})
    if (!s) return s;
  return {};
}

void FinishChallengePanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool FinishChallengePanel::IsShowing() const { return gameObject()->activeInHierarchy(); }

std::string FinishChallengePanel::PlayLine() {
  return MenuText::Format("{0}\n<size=36><color=#63231B>{1} {2}",
                          {MenuText::Localized("/Common/PlayNormalModeText"), MenuText::Localized("/Common/LevelText"),
                           std::to_string(NormalLevelToPlay())});
}

void FinishChallengePanel::SetUp(GameMode mode) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(clip, 1, 0);
  if (EffectManager::Instance) EffectManager::Instance->PlayFireWork2();
  const size_t art = size_t(std::max(0, int(mode) - 1));
  if (previewImg && art < previewSprites.size()) previewImg->SetSprite(previewSprites[art]);
  if (modeText) modeText->SetText(Controller::MODE_NAMES[size_t(mode)]);
  if (playText) playText->SetText(PlayLine());
  Show();
}

void FinishChallengePanel::PlayNormal() {
  Close();
  if (GameController::Instance) GameController::Instance->SetUp(NormalLevelToPlay(), GameMode::Block, false, true);
}
