/*
 * Draws one catalogue entry as a shop card and passes presses on to ShopPanel. Bind has to come
 * first, since it finds the child elements and connects the press. SetUp then stores the item,
 * reads ownership and the worn skin from PrefInfo, and updates caption, marks and hero. isCurrent
 * comes from that saved state and isSelected from the panel; ShowPictures merges the two into one
 * look.
 */
#include "meta/shop/ShopButton.h"

#include "flow/MenuText.h"
#include "meta/shop/ShopPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "state/PrefInfo.h"
#include "ui/framework/ScreenBinding.h"

TK_REGISTER_COMPONENT(ShopButton) {
  t.Field("id", &ShopButton::id).Field("type", &ShopButton::type);
  t.Field("nameText", &ShopButton::nameText).Field("panelImg", &ShopButton::panelImg);
  t.Field("iconImg", &ShopButton::iconImg).Field("panel2Img", &ShopButton::panel2Img);
  t.Field("hero", &ShopButton::hero).Field("adIcon", &ShopButton::adIcon);
  t.Field("lockSprite", &ShopButton::lockSprite).Field("unlockSprite", &ShopButton::unlockSprite);
  t.Field("currentSprite", &ShopButton::currentSprite).Field("lockPanelSprite", &ShopButton::lockPanelSprite);
  t.Field("unlockPanelSprite", &ShopButton::unlockPanelSprite);
  t.Field("currentPanelSprite", &ShopButton::currentPanelSprite);
  t.Field("isUnlocked", &ShopButton::isUnlocked).Field("isCurrent", &ShopButton::isCurrent);
  t.Field("isSelected", &ShopButton::isSelected);
  t.Op("OnSelected", &ShopButton::OnSelected).Op("SetSelected", &ShopButton::SetSelected);
  t.Runtime({"isUnlocked", "isCurrent", "isSelected"});
}

tk::Status ShopButton::Bind(std::string_view screen) {
  tk::GameObject& root = *gameObject();
  if (!panelImg) panelImg = GetComponent<tk::Image>();
  if (!panelImg) return tk::Error{std::string(screen), root.name, "a card needs an Image"};
  // The card's name is put in front of the failing field, because the cards share the same child
  // names and the bare path would not tell which card is broken.
  for (tk::Status s : {ScreenBinding::Bind(root, nameText, "Strip/Caption", screen),
                       ScreenBinding::Bind(root, panel2Img, "Strip", screen),
                       ScreenBinding::Bind(root, iconImg, "Icon", screen),
                       ScreenBinding::Bind(root, hero, "Hero", screen),
                       ScreenBinding::BindObject(root, adIcon, "Strip/Ad", screen)})
    if (!s) return tk::Error{s.error().file, root.name + "/" + s.error().field, s.error().message};
  // ShopPanel binds its cards again when the catalogue is replaced; without this flag one press
  // would then call OnSelected twice.
  if (!wired_)
    if (auto* button = GetComponent<tk::Button>()) {
      button->onClick.AddListener([this] { OnSelected(); });
      wired_ = true;
    }
  return {};
}

// The order of the tests matters: a worn skin is also owned, and an owned gift skin no longer says
// where it comes from. For a plain item, price 11 is shown with the coin glyph, while price 10
// gives an empty caption and SetUp shows the ad mark instead.
std::string ShopButton::Caption(const Item& it, bool owned, bool current) {
  if (current) return MenuText::Localized("/Common/UsingText");
  if (owned) return MenuText::Localized("/Common/SelectText");
  if (it.isDailyGift) return MenuText::Localized("/Common/DailyGift");
  if (it.isSpin) return MenuText::Localized("/Common/SpinNow");
  if (it.price > Item::kCoinCaption) return std::to_string(it.price) + "<sprite=0>";
  return "";
}

void ShopButton::SetUp(const Item& it) {
  item = it;
  id = it.id;
  type = it.type;
  isUnlocked = PrefInfo::IsUnlocked(id, type);
  // A skin saved as current but not unlocked is not shown as in use.
  isCurrent = isUnlocked && id == PrefInfo::GetCurrentSkin(type);
  if (nameText) nameText->SetText(Caption(it, isUnlocked, isCurrent));
  if (adIcon) adIcon->SetActive(!isUnlocked && it.ShowsAdIcon());
  if (iconImg) iconImg->SetSprite(isUnlocked ? it.icon : it.disableIcon);
  // An item may have no art path for its state; the icon is then hidden.
  if (iconImg) iconImg->gameObject()->SetActive(!(isUnlocked ? it.icon : it.disableIcon).empty());
  if (hero) hero->SetSkin(std::to_string(id));
  ShowPictures();
}

void ShopButton::SetSelected(bool selected) {
  isSelected = selected;
  ShowPictures();
}

void ShopButton::ShowPictures() {
  const bool current = isCurrent || isSelected;
  if (panelImg) panelImg->SetSprite(current ? currentSprite : isUnlocked ? unlockSprite : lockSprite);
  if (panel2Img) panel2Img->SetSprite(current ? currentPanelSprite : isUnlocked ? unlockPanelSprite : lockPanelSprite);
}

void ShopButton::OnSelected() {
  if (ShopPanel::Instance) ShopPanel::Instance->OnSelected(*this);
}
