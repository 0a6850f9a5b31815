// ShopButton: one skin card of the shop. Shows the hero wearing the card's skin, the card and
// caption-strip pictures of its state (locked / owned / current), the owned or locked mark, the
// caption (in use, select, the price with the coin glyph, daily gift, spin) and the ad mark.
// A press asks the shop to act on the card (buy, watch an ad, wear).
//
// Lifetime: a child of the shop panel's grid, created from the screen file or copied from the
// first card by the panel; the panel binds the children by name (Bind) and sets it up on refresh.
#pragma once
#include <string>

#include "meta/shop/Item.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ShopButton : public tk::Component {
  TK_COMPONENT(ShopButton, tk::Component)
 public:
  int id = 0;
  int type = 0;
  Item item;
  tk::Ref<tk::Text> nameText;           // "Strip/Caption"
  tk::Ref<tk::Image> panelImg;          // this card's own image
  tk::Ref<tk::Image> iconImg;           // "Icon": item.icon when owned, item.disableIcon when not
  tk::Ref<tk::Image> panel2Img;         // "Strip": the lower panel under the caption
  tk::Ref<tk::SkeletonAnimation> hero;  // "Hero": the hero in this card's skin
  tk::Ref<tk::GameObject> adIcon;       // "Strip/Ad"
  std::string lockSprite, unlockSprite, currentSprite;               // card pictures
  std::string lockPanelSprite, unlockPanelSprite, currentPanelSprite;  // strip pictures
  bool isUnlocked = false;
  bool isCurrent = false;
  bool isSelected = false;

  // Binds the children by name (references set in the file are kept); an Error names the
  // element. Also wires this card's Button to OnSelected. Safe to call again.
  tk::Status Bind(std::string_view screen);
  // Shows `it` with its saved state: owned, current (owned and the type's current skin).
  void SetUp(const Item& it);
  // The card press: hands the card to ShopPanel::Instance (nothing without a shop).
  void OnSelected();
  // Marks the card as the selected one (the current card picture and strip) or not.
  void SetSelected(bool selected);
  // The caption a card shows for an item in a state (owned, current), localized.
  static std::string Caption(const Item& it, bool owned, bool current);

 private:
  void ShowPictures();
  bool wired_ = false;
};
