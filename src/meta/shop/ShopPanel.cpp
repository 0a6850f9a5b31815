/*
 * Runs the skin shop, in which card index, catalogue index and skin id are the same number.
 * PostInit binds the screen, loads the catalogue and provides a card per entry. Refresh rebuilds
 * the view from PrefInfo: ActiveTab fills and marks the cards, DressHero dresses the preview
 * figure. A card press reaches OnSelected, which wears an owned skin at once or previews another,
 * and BuySelected acts on that preview. An unlock is saved by Own and then shown by AfterChange.
 */
#include "meta/shop/ShopPanel.h"

#include <algorithm>

#include "ui/home/Home.h"
#include "flow/MenuText.h"
#include "meta/gifts/DailyRewardPanel.h"
#include "meta/gifts/SpinPanel.h"
#include "meta/selection/SelectionFlags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "presentation/sound/SoundManager.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "state/Wallet.h"
#include "state/PrefInfo.h"
#include "ui/MessagePanel.h"
#include "ui/framework/ScreenBinding.h"

namespace {
constexpr const char* kLog = "shop";

int Coins() { return Wallet::Coins(); }

void Spend(int coins) { Wallet::AddCoins(-coins); }

void Play(SFX sound) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(sound, 1, 0);
}

void Send(const std::string& event) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent(event);
}

void RedressHome() {
  if (Home::Instance) Home::Instance->SetSkin();
}

void PlayToUnlock() {
  if (MessagePanel::Instance)
    MessagePanel::Instance->SetUp(MenuText::Localized("/Shop/PlayToUnlockText"), "MESSAGE", false);
}
}  // namespace

TK_REGISTER_COMPONENT(ShopPanel) {
  t.Field("buttons", &ShopPanel::buttons).Field("buyBtn", &ShopPanel::buyBtn);
  t.Field("priceText", &ShopPanel::priceText).Field("heroAni", &ShopPanel::heroAni);
  t.Field("skinName", &ShopPanel::skinName).Field("noticeText", &ShopPanel::noticeText);
  t.Field("content", &ShopPanel::content).Field("currentButton", &ShopPanel::currentButton);
  t.Field("type", &ShopPanel::type).Field("columns", &ShopPanel::columns).Field("spacing", &ShopPanel::spacing);
  t.Field("noticeSeconds", &ShopPanel::noticeSeconds).Field("catalogue", &ShopPanel::catalogue);
  t.Op("SetUp", &ShopPanel::SetUp).Op("Refresh", &ShopPanel::Refresh).Op("ActiveTab", &ShopPanel::ActiveTab);
  t.Op("BuySelected", &ShopPanel::BuySelected).Op("DressHero", &ShopPanel::DressHero);
}

tk::Status ShopPanel::PostInit() {
  Instance = this;
  tk::GameObject& root = *gameObject();
  // The first element that fails to bind ends PostInit, so BindCards can use content without a
  // check.
  for (tk::Status s : {ScreenBinding::BindObject(root, buyBtn, "Preview/BuyButton", kScreen),
                       ScreenBinding::Bind(root, priceText, "Preview/BuyButton/Price", kScreen),
                       ScreenBinding::Bind(root, heroAni, "Preview/Hero", kScreen),
                       ScreenBinding::Bind(root, skinName, "Preview/Name", kScreen),
                       ScreenBinding::Bind(root, noticeText, "Notice", kScreen),
                       ScreenBinding::Bind(root, content, "Grid/Content", kScreen)})
    if (!s) return s;
  // A bad catalogue is logged entry by entry; the shop still opens with the valid entries.
  catalogueErrors_ = itemList_.Load(catalogue);
  if (noticeText) noticeText->gameObject()->SetActive(false);
  return BindCards();
}

// Matches the cards to the catalogue and can run again: copies made earlier are found as children
// and reused. Cards beyond the end of a shorter catalogue stay in the list, and ActiveTab hides
// them.
tk::Status ShopPanel::BindCards() {
  std::vector<ShopButton*> found;
  for (auto& child : content->gameObject()->children())
    if (auto* b = child->GetComponent<ShopButton>()) found.push_back(b);
  if (found.empty()) return tk::Error{std::string(kScreen), "Grid/Content", "no ShopButton card to copy"};
  // One card per catalogue entry: copies of the first, laid out row by row after it.
  auto* first = found.front()->GetComponent<tk::RectTransform>();
  const size_t wanted = itemList_.Get(type).size();
  // With one card in the screen file and five entries, this adds Card1 to Card4.
  for (size_t i = found.size(); i < wanted; ++i) {
    tk::GameObject* copy = tk::Instantiate(*found.front()->gameObject(), content->gameObject());
    copy->name = "Card" + std::to_string(i);
    found.push_back(copy->GetComponent<ShopButton>());
  }
  if (first) {
    const tk::Vec2 size = first->sizeDelta, start = first->anchoredPosition;
    // At least one column, since the count is used as a divisor below. With 3 columns, card 4
    // lands in column 1 of row 1, one step right of and one step below the first card.
    const int cols = std::max(1, columns);
    for (size_t i = 0; i < found.size(); ++i)
      if (auto* rect = found[i]->GetComponent<tk::RectTransform>())
        rect->SetAnchoredPosition({start.x + float(int(i) % cols) * (size.x + spacing.x),
                                   start.y - float(int(i) / cols) * (size.y + spacing.y)});
    // Rounds up, so a partly filled row counts: 7 cards in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (int(found.size()) + cols - 1) / cols;
    // Positions grow downward as negative y. With start.y -100, card height 160, spacing 20 and 3
    // rows this is 100 + 80 + 2 * 180 + 20 = 560. The content is only ever enlarged to it, never
    // shrunk.
    const float height = -start.y + size.y / 2 + float(rows - 1) * (size.y + spacing.y) + spacing.y;
    content->SetSizeDelta({content->sizeDelta.x, std::max(content->sizeDelta.y, height)});
  }
  // Rebuilt in child order, which ButtonOf and ActiveTab rely on when they use a skin id as the
  // index.
  buttons.clear();
  for (ShopButton* b : found) {
    if (tk::Status s = b->Bind(kScreen); !s) return s;
    buttons.emplace_back(b);
  }
  return {};
}

// Until content is bound only the list is stored. Afterwards the cards are matched to it at once,
// but they show the new entries only after the next Refresh.
tk::Status ShopPanel::SetCatalogue(ItemList list) {
  itemList_ = std::move(list);
  catalogueErrors_.clear();
  return content ? BindCards() : tk::Status{};
}

void ShopPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

ShopButton* ShopPanel::ButtonOf(int id) const {
  if (id < 0 || id >= int(buttons.size())) return nullptr;
  return buttons[size_t(id)].get();
}

void ShopPanel::SetUp() {
  if (!SelectionFlags::TakeHome()) return;
  Show();
  Refresh();
  Send("PANEL_Shop_Open");
}

void ShopPanel::Close() {
  Panel::Close();
  SelectionFlags::ReleaseHome();
}

// Returns the view to the saved state: a skin that was merely previewed loses its mark, and the
// figure wears the current skin again.
void ShopPanel::Refresh() {
  ActiveTab(type);
  DressHero(PrefInfo::GetCurrentSkin(type));
}

void ShopPanel::ActiveTab(int tabType) {
  const std::vector<Item>& list = itemList_.Get(tabType);
  // Stays set once an inactive entry is met: if entry 6 is inactive, card 7 is hidden too, even
  // when its own entry is active.
  bool stopped = false;
  for (size_t i = 0; i < buttons.size(); ++i) {
    ShopButton* b = buttons[i].get();
    if (!b) continue;
    // Entries from the first inactive one on are not on sale yet: their cards stay hidden.
    stopped = stopped || (i < list.size() && !list[i].isActive);
    // A bad entry hides just its own card, because its placeholder keeps the default isActive of
    // true and does not set stopped.
    const bool shown = !stopped && i < list.size() && list[i].valid;
    b->gameObject()->SetActive(shown);
    if (shown) b->SetUp(list[i]);
  }
  ShopButton* current = ButtonOf(PrefInfo::GetCurrentSkin(tabType));
  // A current skin whose card is hidden leaves no card selected, and the buy button then goes away
  // too.
  currentButton = current && current->gameObject()->activeSelf() ? current : nullptr;
  for (auto& ref : buttons)
    if (ShopButton* b = ref.get(); b && b->gameObject()->activeSelf()) b->SetSelected(b == currentButton.get());
  if (buyBtn) buyBtn->SetActive(tabType == ItemList::kSkinType && currentButton && !currentButton->isUnlocked);
}

void ShopPanel::DressHero(int skin) {
  if (skinName) {
    auto item = itemList_.Get(skin, type);
    // An unknown id or an item without a name clears the caption, so the previous skin's name does
    // not linger.
    skinName->SetText(item && !item->name.empty() ? MenuText::Localized(item->name) : "");
  }
  if (!heroAni) return;
  heroAni->SetSkin(std::to_string(skin));
  // Replaces whatever track 0 is playing; the random attack and the looping idle are queued behind
  // it.
  heroAni->SetAnimation(0, "fight", false);
  heroAni->AddAnimation(0, "attack" + std::to_string(tk::Random::Global().Range(2, 8)), false, 0);
  heroAni->AddAnimation(0, "idle", true, 0);
}

// Changes the figure and the card marks only; nothing is saved, so the next Refresh undoes it.
void ShopPanel::Preview(ShopButton& button) {
  DressHero(button.id);
  for (auto& ref : buttons)
    if (ShopButton* b = ref.get()) b->SetSelected(b == &button);
}

// Saves the skin as unlocked and worn but redraws nothing; callers follow it with AfterChange.
void ShopPanel::Own(int id, const std::string& event) {
  PrefInfo::SetUnlocked(id, 1, type);
  PrefInfo::SetCurrentSkin(id, type);
  Send(event + std::to_string(id));
}

void ShopPanel::AfterChange(SFX sound) {
  Refresh();
  RedressHome();
  Play(sound);
}

// Ownership is read from PrefInfo and not from the card's isUnlocked, which is only as fresh as
// its last SetUp.
void ShopPanel::OnSelected(ShopButton& button) {
  // Owned: wear it. Not owned: show it on the preview figure with the way to get it on the buy
  // button; a tap never spends anything.
  if (PrefInfo::IsUnlocked(button.id, button.type)) {
    PrefInfo::SetCurrentSkin(button.id, button.type);
    AfterChange(SFX::trap);
    return;
  }
  SetSelected(button);
  Play(SFX::clickSFX);
}

void ShopPanel::SetSelected(ShopButton& button) {
  Preview(button);
  currentButton = &button;
  const bool owned = PrefInfo::IsUnlocked(button.id, button.type);
  if (buyBtn) buyBtn->SetActive(!owned);
  if (owned) {
    PrefInfo::SetCurrentSkin(button.id, button.type);
    // Redraws the cards from the skin just saved, so the former one loses its in-use caption.
    ActiveTab(type);
    RedressHome();
    return;
  }
  if (priceText) priceText->SetText(PriceText(button.item));
}

// Tests in the same order as BuySelected, so the text names what a press will do. A spin skin
// priced 1 therefore points to the wheel and not to an ad.
std::string ShopPanel::PriceText(const Item& item) {
  if (item.isFree) return MenuText::Localized("/Shop/PlayToUnlockText");
  if (item.isDailyGift) return MenuText::Localized("/Common/DailyGift");
  if (item.isSpin) return MenuText::Localized("/Common/SpinNow");
  if (item.price == Item::kAdPrice) return MenuText::Localized("/Shop/WatchAdText");
  return "<size=40>" + MenuText::Localized("/Common/Buynowtext") + "</size>\n<sprite=0>" + std::to_string(item.price);
}

void ShopPanel::BuySelected() {
  ShopButton* button = currentButton.get();
  // Checked again at the press, so an owned skin is not paid for twice.
  if (!button || PrefInfo::IsUnlocked(button->id, button->type)) return;
  // Refers to the card's own copy, which AfterChange overwrites through SetUp; the price must be
  // read before that call.
  const Item& item = button->item;
  const int id = button->id;
  // Obtained by playing.
  if (item.isFree) {
    PlayToUnlock();
    return;
  }
  // Obtained from the daily gift or the wheel: the shop gives way to that screen.
  if (item.isDailyGift || item.isSpin) {
    // Closing first frees the home screen's flags, which would otherwise make TakeHome refuse the
    // next screen.
    Close();
    if (item.isDailyGift && DailyRewardPanel::Instance) DailyRewardPanel::Instance->SetUp();
    else if (item.isSpin && SpinPanel::Instance) SpinPanel::Instance->SetUp();
    else tk::Log::Error(kLog, std::string(item.isDailyGift ? "no daily gift screen" : "no wheel screen") +
                                  " for skin " + std::to_string(id));
    return;
  }
  // A rewarded ad: granted only when the ad reports its reward.
  if (item.price == Item::kAdPrice) {
    if (!MasterControl::Instance) {
      tk::Log::Warn(kLog, "no ad service: skin " + std::to_string(id) + " stays locked");
      return;
    }
    // The ad reports later, when the panel may be gone, so the callback goes through a reference
    // it can test; the id is captured by value for the same reason.
    tk::Ref<ShopPanel> self(this);
    MasterControl::Instance->ShowRewardedAd([self, id](bool ok) {
      ShopPanel* shop = self.get();
      if (!ok || !shop) return;
      shop->Own(id, "SHOP_AD_HERO_");
      shop->AfterChange(SFX::purchase);
    });
    return;
  }
  // Coins: too few changes nothing and says so; the shop stays open on the previewed skin.
  if (Coins() < item.price) {
    Play(SFX::wrong);
    ShowNotice("/Shop/NotEnoughCoinsText");
    return;
  }
  // Reached only with at least the price in hand: 500 coins and a price of 500 leave 0.
  Spend(item.price);
  Own(id, "SHOP_BUY_HERO_");
  AfterChange(SFX::purchase);
}

void ShopPanel::ShowNotice(const std::string& key) {
  if (!noticeText) return;
  noticeText->SetText(MenuText::Localized(key));
  noticeText->gameObject()->SetActive(true);
  // The timer of an earlier notice would otherwise hide the new text too soon.
  if (notice_) StopSequence(notice_);
  notice_ = StartSequence(DoNotice());
}

tk::Sequence ShopPanel::DoNotice() {
  // Waits in real time, so a paused or slowed game clock does not keep the notice on screen.
  co_await tk::WaitRealtime(noticeSeconds);
  if (noticeText) noticeText->gameObject()->SetActive(false);
  // Zero means that no timer is running, so ShowNotice does not try to stop a finished one.
  notice_ = 0;
}
