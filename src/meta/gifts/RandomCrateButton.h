// RandomCrateButton: one of the nine crates of the crate room. Closed it waits for a key; opened
// it shows its prize rising out of it. A lock sits on it while the room is out of keys.
#pragma once
#include "meta/gifts/PrizeInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class RandomCrateButton : public tk::Component {
  TK_COMPONENT(RandomCrateButton, tk::Component)
 public:
  std::string closedSprite = "art/ui/gifts/crate_closed.svg";
  std::string openSprite = "art/ui/gifts/crate_open.svg";
  tk::Ref<tk::Image> crateImg;   // this object's image
  tk::Ref<tk::GameObject> lock;  // "Lock"
  tk::Ref<tk::Image> iconImg;    // "Prize"
  tk::Ref<tk::Text> prizeText;   // "Prize/Value"
  PrizeInfo prize;
  bool isOpen = false;

  // Closed, unlocked, with `p` inside.
  void SetUp(const PrizeInfo& p);
  void SetLock(bool on);
  // The crate's button: asks the room for a key.
  void Press();
  // Opens with the lid jumping and the prize rising (the room has taken the key).
  void Open();

 private:
  void BindChildren();
  tk::Sequence DoOpen();
};
