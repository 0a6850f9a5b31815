/*
 * Runs the star rating from the flow's request to the stored answer. PostInit binds the widgets,
 * SetUp puts them back to the unrated look and shows the dialog, SetStar records a choice and
 * wakes the rate button, and RateNow or Later closes it. Instance decides which panel answers the
 * flow's signals, so a panel that is not Instance ignores them.
 */
#include "ui/RatePanel.h"

#include "flow/FlowScreens.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/save/PreferenceStore.h"
#include "services/MasterControl.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(RatePanel) {
  t.Field("ratePanel", &RatePanel::ratePanel).Field("hand1", &RatePanel::hand1).Field("hand2", &RatePanel::hand2);
  t.Field("starImgs", &RatePanel::starImgs);
  t.Field("starActiveSprite", &RatePanel::starActiveSprite).Field("starDeactiveSprite", &RatePanel::starDeactiveSprite);
  t.Field("starDeactivesSprite2", &RatePanel::starDeactivesSprite2);
  t.Field("rateBtn", &RatePanel::rateBtn).Field("rateBtnImg", &RatePanel::rateBtnImg);
  t.Field("rateSprite", &RatePanel::rateSprite).Field("rateDeactiveSprite", &RatePanel::rateDeactiveSprite);
  t.Field("rateText", &RatePanel::rateText).Field("rateColor", &RatePanel::rateColor);
  t.Field("rateDeactiveColor", &RatePanel::rateDeactiveColor);
  t.Field("rateBtnColor", &RatePanel::rateBtnColor).Field("rateBtnDeactiveColor", &RatePanel::rateBtnDeactiveColor);
  t.Field("currentStar", &RatePanel::currentStar).Field("storeLink", &RatePanel::storeLink);
  t.Op("SetUp", &RatePanel::SetUp).Op("SetStar", &RatePanel::SetStar);
  t.Op("RateNow", &RatePanel::RateNow).Op("Later", &RatePanel::Later);
}

// Takes Instance only when it is free, while PostInit takes it whatever it held before.
void RatePanel::Awake() {
  if (!Instance) Instance = this;
  AnswerFlow();
}

RatePanel::~RatePanel() {
  if (Instance == this) Instance = nullptr;
}

tk::Status RatePanel::PostInit() {
  Instance = this;
  AnswerFlow();
  tk::Status status;
  // Remembers the first failure but lets the remaining bindings run, so one missing node does not
  // leave the later widgets unbound.
  auto keep = [&status](tk::Status s) {
    if (!s && status) status = s;
  };
  keep(BindObject("Box/Rate", ratePanel));
  keep(BindObject("Box/Rate/Hand1", hand1));
  keep(BindObject("Box/Rate/Hand2", hand2));
  keep(Bind("Box/Rate/RateButton", rateBtn));
  keep(Bind("Box/Rate/RateButton", rateBtnImg));
  keep(Bind("Box/Rate/RateButton/Label", rateText));
  // Emptied first, so running PostInit again cannot grow the list past five.
  starImgs.clear();
  for (int i = 1; i <= 5; ++i) {
    tk::Ref<tk::Image> star;
    keep(Bind("Box/Rate/Stars/Star" + std::to_string(i), star));
    starImgs.push_back(star);
  }
  return status;
}

// SetStar(-1) leaves the hands, the colours and the button art alone, so they are reset here. Show
// comes last, so the dialog appears already reset.
void RatePanel::SetUp() {
  SetStar(-1);
  if (ratePanel) ratePanel->SetActive(true);
  if (hand1) hand1->SetActive(true);
  if (hand2) hand2->SetActive(false);
  if (rateText) rateText->color = rateDeactiveColor;
  if (rateBtnImg) {
    if (!rateDeactiveSprite.empty()) rateBtnImg->SetSprite(rateDeactiveSprite);
    rateBtnImg->color = rateBtnDeactiveColor;
  }
  Show();
}

// Index 2 lights images 0 to 2 and stores currentStar 3; an index of 9 is clamped to 4 and counts
// as five stars.
void RatePanel::SetStar(int index) {
  index = std::clamp(index, -1, 4);
  if (index < 0) {
    if (rateBtn) rateBtn->SetInteractable(false);
  } else {
    if (hand1) hand1->SetActive(false);
    if (hand2) hand2->SetActive(true);
    if (rateBtn) rateBtn->SetInteractable(true);
    if (rateText) rateText->color = rateColor;
    if (rateBtnImg) {
      if (!rateSprite.empty()) rateBtnImg->SetSprite(rateSprite);
      rateBtnImg->color = rateBtnColor;
    }
  }
  currentStar = index + 1;
  // The star art shares one size, so the images keep their rectangles.
  for (int i = 0; i < int(starImgs.size()); ++i) {
    if (!starImgs[i]) continue;
    if (i <= index) starImgs[i]->SetSprite(starActiveSprite);
    else starImgs[i]->SetSprite(i == 4 ? starDeactivesSprite2 : starDeactiveSprite);
  }
}

void RatePanel::RateNow() {
  if (!IsOpen() || currentStar < 1) return;
  if (currentStar == 5) {
    if (MasterControl* services = MasterControl::Instance) {
      std::string link = storeLink;
      // The panel's own link wins over the services' list.
      if (link.empty() && !services->settings.storeLinks.empty()) link = services->settings.storeLinks.front();
      if (!services->OpenURL(link)) tk::Log::Warn("ui", "the store page could not be opened");
    }
  }
  Close();
  // Later skips this write, so the preference keeps its old value.
  if (tk::PreferenceStore* store = tk::PreferenceStore::Current()) store->SetInt(PrefInfo::kRate, 1);
}

void RatePanel::Later() {
  if (IsOpen()) Close();
}

void RatePanel::AnswerFlow() {
  flowAnswers_[0] = FlowScreens::rateAsked.Connect([this](FlowScreens::Showing& showing) {
    if (Instance != this) return;
    SetUp();
    // Reads Instance afresh at each call instead of capturing this, so it turns false once the
    // panel is gone.
    showing = [] { return Instance && Instance->IsShowing(); };
  });
  flowAnswers_[1] = FlowScreens::endScreenShowing.Connect([this](bool& up) {
    // Or-ed in, so a true set by another listener survives.
    if (Instance == this) up = up || IsShowing();
  });
}
