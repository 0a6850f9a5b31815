// The store-rating request (after Block level 10): five stars, a rate button that wakes up once a
// star is chosen, and "later". Rating stores "Rate" = 1 whatever the stars; five stars also open
// the game's store page through the services facade.
//
// Lifetime: a panel under the registry (assets/screens/RatePanel.json); Instance is set when it
// is created (the flow may call it before the registry starts) and again in PostInit.
#pragma once
#include "platform/core/Signal.h"
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/DialogPanel.h"

class RatePanel : public DialogPanel {
  TK_COMPONENT(RatePanel, DialogPanel)
 public:
  static inline RatePanel* Instance = nullptr;

  tk::Ref<tk::GameObject> ratePanel, hand1, hand2;
  std::vector<tk::Ref<tk::Image>> starImgs;  // five
  std::string starActiveSprite = "art/ui/dialogs/star_on.svg";
  std::string starDeactiveSprite = "art/ui/dialogs/star_off.svg";
  std::string starDeactivesSprite2 = "art/ui/dialogs/star_off_big.svg";  // the fifth star, empty
  tk::Ref<tk::Button> rateBtn;
  tk::Ref<tk::Image> rateBtnImg;
  std::string rateSprite, rateDeactiveSprite;  // empty: plain colours below
  tk::Ref<tk::Text> rateText;
  tk::Color rateColor = tk::Color::White();
  tk::Color rateDeactiveColor = tk::Color::FromRGBA8(0xC9, 0xCC, 0xD8);
  tk::Color rateBtnColor = tk::Color::FromRGBA8(0x46, 0xC3, 0x5A);
  tk::Color rateBtnDeactiveColor = tk::Color::FromRGBA8(0x6B, 0x72, 0x8E);
  int currentStar = 0;
  std::string storeLink;  // empty: the first of the services' store pages

  void Awake() override;
  // Clears Instance (also for a panel that was never switched on, which gets no OnDestroy).
  ~RatePanel() override;
  tk::Status PostInit() override;

  void SetUp();
  // Star buttons pass 0..4; -1 clears the choice and disables the rate button.
  void SetStar(int index);
  void RateNow();
  void Later();
 private:
  // Answers the flow's requests for this screen (FlowScreens) while this is Instance.
  void AnswerFlow();
  tk::Connection flowAnswers_[2];
};
