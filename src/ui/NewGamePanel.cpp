/*
 * Shows a promotion that cannot be dismissed at once. SetUp hides the skip button and blocks the
 * back key, then DoActiveSkip gives both back after the delay. Open reads the promoted game's id
 * from the preferences and leaves the panel open, while Skip closes it.
 */
#include "ui/NewGamePanel.h"

#include "platform/core/Log.h"
#include "platform/save/PreferenceStore.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "state/PrefInfo.h"
#include "ui/framework/BackButtonController.h"

namespace {
void LogEvent(const std::string& name) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent(name);
}
}  // namespace

TK_REGISTER_COMPONENT(NewGamePanel) {
  t.Field("skipBtn", &NewGamePanel::skipBtn);
  t.Op("SetUp", &NewGamePanel::SetUp).Op("Open", &NewGamePanel::Open).Op("Skip", &NewGamePanel::Skip);
}

tk::Status NewGamePanel::PostInit() {
  Instance = this;
  AnalyticsManager::openNewGame = [this] { SetUp(); };  // the remote configuration names a game
  return BindObject("Box/Skip", skipBtn);
}

NewGamePanel::~NewGamePanel() {
  if (Instance == this) {
    Instance = nullptr;
    // The hook captures this panel, so it is dropped together with Instance.
    AnalyticsManager::openNewGame = nullptr;
  }
}

void NewGamePanel::SetUp() {
  // A repeated request while the panel shows would hide the skip button again and start a second
  // wait.
  if (IsShowing()) return;
  if (skipBtn) skipBtn->SetActive(false);
  if (BackButtonController::Instance) BackButtonController::Instance->canBack = false;
  overrideBack = true;
  Show();
  StartSequence(DoActiveSkip());
}

tk::Sequence NewGamePanel::DoActiveSkip() {
  // Real time keeps the wait at two seconds even when game time is frozen.
  co_await tk::WaitRealtime(kSkipDelay);
  if (BackButtonController::Instance) BackButtonController::Instance->SetBack();
  if (skipBtn) skipBtn->SetActive(true);
  LogEvent("NewGamePanel_Skipclick");
}

void NewGamePanel::Open() {
  if (!IsOpen()) return;
  tk::PreferenceStore* store = tk::PreferenceStore::Current();
  const std::string id = store ? store->GetString(PrefInfo::kNewGame, "") : "";
  if (id.empty()) {
    tk::Log::Warn("ui", "no promoted game is known (\"NewGame\" is empty)");
    return;
  }
  if (MasterControl::Instance && !MasterControl::Instance->OpenURL(kStorePrefix + id))
    tk::Log::Warn("ui", "the promoted game's page was refused: " + id);
  LogEvent("NewGamePanel_OpenStore");
}

void NewGamePanel::Skip() {
  // The button's own active flag doubles as the sign that the delay is over, so a call through the
  // registered operation cannot close the panel early.
  if (IsOpen() && skipBtn && skipBtn->activeSelf()) Close();
}
