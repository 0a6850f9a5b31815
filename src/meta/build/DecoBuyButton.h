// DecoBuyButton: one decoration in the decoration strip: bought for `price` coins, or for a
// completed rewarded ad when `isAd`. An owned one is greyed and says "Selected".
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class DecoBuyButton : public tk::Component {
  TK_COMPONENT(DecoBuyButton, tk::Component)
 public:
  int id = 0;
  int type = 5;  // the decorations' item type (a scene file's "type" names the component)
  int price = 100;
  bool isAd = false;
  std::string disableSprite = "art/ui/shop/card_lock.svg";

  void OnEnable() override;
  void Refresh();
  // The button: coins (nothing when short) or an ad.
  void Buy();
  bool Owned() const;

 private:
  void Unlock();
};
