/*
 * Fills the land list when it opens and settles, as it closes, how the island gets its dragging
 * back. SetUp saves that the list was seen, stops dragging and gives each row the land of its own
 * index; AfterBuild marks a close that follows a build. Deactive reads that mark: a plain close
 * turns dragging on again, while a close after a build leaves the controller's active flag off.
 */
#include "meta/build/BuildModePanel.h"

#include "meta/build/BuildModeController.h"
#include "meta/build/GameUI_Build.h"
#include "platform/core/GameObject.h"
#include "platform/save/PreferenceStore.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(BuildModePanel) {
  t.Field("isInit", &BuildModePanel::isInit);
  t.Op("SetUp", &BuildModePanel::SetUp);
  t.Runtime({"isInit"});
}

tk::Status BuildModePanel::PostInit() {
  Instance = this;
  rows.clear();
  if (tk::GameObject* holder = gameObject()->Find("Box/Rows"))
    for (const auto& child : holder->children())
      if (auto* row = child->GetComponent<BuildInfoRow>()) rows.emplace_back(row);
  if (rows.empty()) return Missing("Box/Rows/Row0");
  return BindObject("Box/Hand", handTut);
}

void BuildModePanel::SetUp() {
  tk::PreferenceStore* store = tk::PreferenceStore::Current();
  if (store) store->SetInt(PrefInfo::kFirstNoticeBuy, 1);
  if (handTut) handTut->SetActive(store && store->GetInt(PrefInfo::kFirstNoticeBuy2, 0) == 0);
  if (GameUI_Build::Instance) {
    GameUI_Build::Instance->SetDrag(false);
    if (GameUI_Build::Instance->handTut) GameUI_Build::Instance->handTut->SetActive(false);
  }
  const int count = BuildModeController::Instance ? BuildModeController::Instance->landData.Count() : 0;
  for (int i = 0; i < int(rows.size()); ++i) {
    if (!rows[size_t(i)]) continue;
    rows[size_t(i)]->gameObject()->SetActive(i < count);
    if (i < count) rows[size_t(i)]->SetUp(i);
  }
  // Cleared at every opening, or a plain close after an earlier build would leave the island
  // stuck.
  built_ = false;
  Show();
  isInit = true;
}

void BuildModePanel::AfterBuild() {
  // Set before Close, so that Deactive finds it whenever the closing gets there.
  built_ = true;
  Close();
}

void BuildModePanel::Deactive() {
  DialogPanel::Deactive();
  if (GameUI_Build::Instance) {
    // SetDrag(true) would also set the controller's active flag; after a build only the scroll
    // area is switched on, so collecting and zooming stay refused.
    if (!built_) GameUI_Build::Instance->SetDrag(true);
    else if (GameUI_Build::Instance->island) GameUI_Build::Instance->island->SetEnabled(true);
    GameUI_Build::Instance->RefreshNotices();
  }
}
