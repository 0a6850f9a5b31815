// RewardIcon: the ring on the win screen that fills toward the bonus reward. Every first win adds
// one to the saved reward progress ("GiftProgress"); each time the win screen opens the ring
// runs from three wins back up to the progress, and once it reaches `require` the progress is
// reset and the reward panel offers a skin or coins for an ad. When the ring is going to pay, the
// win screen's buttons wait while it runs and while the reward panel is open.
//
// The ring is drawn as `segments` (the children of "Ring"), lit up to the fill; `progressText`
// ("Percent") shows the fill in percent. A child of the win screen, refreshed when shown.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class RewardIcon : public tk::Component {
  TK_COMPONENT(RewardIcon, tk::Component)
 public:
  std::vector<tk::Ref<tk::Image>> segments;  // the children of "Ring", clockwise from the top
  tk::Ref<tk::Text> progressText;            // "Percent"
  tk::Ref<tk::GameObject> ps;                // "Sparkles": shown when the ring is full
  tk::Color litColor = tk::Color::FromRGBA8(255, 200, 61);
  tk::Color dimColor = tk::Color::FromRGBA8(61, 72, 120);
  int require = 4;
  float current = 0;
  float progress = 0;  // the fill shown, 0..1
  bool running = false;

  void OnEnable() override;
  // Shows `value` of `require` on the ring and in the text.
  void Fill(float value);

 private:
  tk::Sequence DoRun();
  static void Lock(bool on);
};
