/*
 * Opens the lives dialog with the unlimited view on and the other two off, and switches that view
 * on again at each heart change from SetUp until Deactive.
 */
#include "ui/HeartPanel.h"

#include "state/HeartManager.h"
#include "ui/framework/ScreenBinding.h"

TK_REGISTER_COMPONENT(HeartPanel) {
  t.Field("fullObj", &HeartPanel::fullObj).Field("normalObj", &HeartPanel::normalObj);
  t.Field("unlimitedObj", &HeartPanel::unlimitedObj).Field("outOfHeartSFX", &HeartPanel::outOfHeartSFX);
  t.Op("SetUp", &HeartPanel::SetUp);
}

tk::Status HeartPanel::PostInit() {
  Instance = this;
  constexpr std::string_view kScreen = "screens/HeartPanel.json";
  tk::GameObject& root = *gameObject();
  // The braced list is built before the loop starts, so all three lookups are tried even if the
  // first fails. The first failure in list order is returned, with Instance already set.
  for (tk::Status s : {
      ScreenBinding::BindObject(root, fullObj, "Box/Full", kScreen),
      ScreenBinding::BindObject(root, normalObj, "Box/Normal", kScreen),
      ScreenBinding::BindObject(root, unlimitedObj, "Box/Unlimited", kScreen)})
    if (!s) return s;
  return {};
}

void HeartPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void HeartPanel::SetUp() {
  if (fullObj) fullObj->SetActive(false);
  if (normalObj) normalObj->SetActive(false);
  if (unlimitedObj) unlimitedObj->SetActive(true);
  heartsChanged_ = HeartManager::onUpdate.Connect([this](int) {
    if (unlimitedObj) unlimitedObj->SetActive(true);
  });
  Show();
}

void HeartPanel::Deactive() {
  heartsChanged_.Disconnect();
  Panel::Deactive();
}
