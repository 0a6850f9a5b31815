// ShopPanel: the hero skin shop. A preview of the hero in the current skin, and a grid of skin
// cards (ShopButton) filled from the skin catalogue (ItemList). A card press wears an owned skin,
// or shows a locked one on the preview figure with the buy button, which buys it with coins
// (too few: "Not enough coins!", nothing changes) or unlocks it with a rewarded ad (only when the
// ad completes); the chosen skin is saved (PrefInfo::SetCurrentSkin) and the home screen's hero re-dressed at once
// (levels and result screens read the saved skin when they dress their heroes).
//
// Lifetime: a panel under the registry (assets/screens/ShopPanel.json), single Instance set in
// PostInit and cleared when destroyed. PostInit loads the catalogue (bad entries are logged and
// left out), copies the first card until there is one card per catalogue entry and binds every
// element by name. Opened from the home screen's shop button; the back key closes it.
#pragma once
#include <string>
#include <vector>

#include "meta/shop/ItemList.h"
#include "meta/shop/ShopButton.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/sound/SFX.h"
#include "ui/framework/Panel.h"

class ShopPanel : public Panel {
  TK_COMPONENT(ShopPanel, Panel)
 public:
  static inline ShopPanel* Instance = nullptr;
  ~ShopPanel() override { if (Instance == this) Instance = nullptr; }  // also when never awoken
  static constexpr std::string_view kScreen = "screens/ShopPanel.json";

  std::vector<tk::Ref<ShopButton>> buttons;   // indexed like the skin ids
  tk::Ref<tk::GameObject> buyBtn;             // "Preview/BuyButton"
  tk::Ref<tk::Text> priceText;                // "Preview/BuyButton/Price"
  tk::Ref<tk::SkeletonAnimation> heroAni;     // "Preview/Hero"
  tk::Ref<tk::Text> skinName;                 // "Preview/Name": the shown skin's name
  tk::Ref<tk::Text> noticeText;               // "Notice": short messages ("not enough coins")
  tk::Ref<tk::RectTransform> content;         // "Grid/Content": holds the cards
  tk::Ref<ShopButton> currentButton;
  int type = 0;
  int columns = 3;                     // cards per row when cards are copied
  tk::Vec2 spacing{36, 36};            // between copied cards, canvas units
  float noticeSeconds = 1.6f;
  std::string catalogue = std::string(ItemList::kPath);

  tk::Status PostInit() override;
  void OnDestroy() override;

  // The shop button: opens the shop unless the home screen is busy (then marks it busy).
  void SetUp();
  // Closes and frees the home screen.
  void Close() override;
  // Fills the tab and dresses the preview hero in the current skin.
  void Refresh();
  // Fills the cards with the items of a type (see the class comment of ShopButton).
  void ActiveTab(int tabType);
  // A card press: wears an owned skin, else previews it (SetSelected). Never spends anything.
  void OnSelected(ShopButton& button);
  // Shows the card in the preview, wears it when owned, else shows the buy button with the way
  // to get the skin (PriceText).
  void SetSelected(ShopButton& button);
  // The buy button: gets the previewed skin its way (coins, a rewarded ad, the message for skins
  // won by playing, the daily gift or wheel); too few coins play "wrong" and show the notice.
  void BuySelected();
  // The buy button's text for a skin not owned.
  static std::string PriceText(const Item& item);
  // Dresses the preview hero in a card's skin and marks only that card's strip.
  void Preview(ShopButton& button);
  // Dresses the preview hero in a skin and plays fight, an attack, then idle.
  void DressHero(int skin);

  // Replaces the catalogue (after PostInit) and adds the cards it needs; the tab is refilled on
  // the next Refresh. An Error when the grid has no card to copy.
  tk::Status SetCatalogue(ItemList list);
  const ItemList& itemList() const { return itemList_; }
  // The catalogue errors of the last PostInit (empty when the file was good).
  const std::vector<tk::Error>& catalogueErrors() const { return catalogueErrors_; }
  // A card of a skin id, or null.
  ShopButton* ButtonOf(int id) const;

 private:
  tk::Status BindCards();
  void Own(int id, const std::string& event);
  void AfterChange(SFX sound);
  void ShowNotice(const std::string& key);
  tk::Sequence DoNotice();
  ItemList itemList_;
  std::vector<tk::Error> catalogueErrors_;
  tk::SequenceId notice_ = 0;
};
