// Every text the player can see, in English, Korean and Vietnamese, stays inside its element: the
// texts of every screen of the main scene and of the loader (keys in the current language, fixed
// texts as authored), and the texts the code writes into elements (level titles of every level
// kind, result lines, shop captions and prices, achievement rows, messages, mode and level
// selection, settings). Each is laid out in
// its own element with that element's font, size, wrapping and best fit, as drawing does, at the
// game's window size and at the full reference size; a line wider than the element, or wrapped
// lines taller than it, fail with the element's path, the language and the text.
#include <gtest/gtest.h>

#include <map>

#include "flow/Controller.h"
#include "flow/GameController.h"
#include "ui/home/Home.h"
#include "meta/achievements/AchievementData.h"
#include "meta/achievements/AchievementPanel.h"
#include "meta/achievements/AchievementRow.h"
#include "meta/selection/FinishChallengePanel.h"
#include "meta/selection/LevelChallengePanel.h"
#include "meta/selection/MapButton.h"
#include "meta/selection/ModeButton.h"
#include "meta/shop/ShopButton.h"
#include "meta/shop/ShopPanel.h"
#include "flow/MenuText.h"
#include "platform/app/AppInfo.h"
#include "platform/render/Graphics.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/save/PreferenceStore.h"
#include "state/PrefInfo.h"
#include "platform/ui/Text.h"
#include "tests/flow/scenarios/MainSceneGame.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "ui/GameUI.h"
#include "ui/MessagePanel.h"
#include "ui/PausePanel.h"
#include "ui/ResultPanel.h"
#include "ui/ResultPanelFail.h"
#include "ui/SettingPanel.h"
#include "ui/SmallNoticePanel.h"

namespace {

constexpr const char* kLanguages[] = {"en", "kr", "vi"};
// The game's window and the full reference canvas (font sizes round differently at each).
constexpr std::pair<int, int> kWindows[] = {{540, 960}, {1080, 1920}};

std::string PathOf(const tk::GameObject& o) {
  return (o.parent() ? PathOf(*o.parent()) : std::string()) + "/" + o.name;
}

// Every component of a type under `o`, switched on or off.
template <class T>
void Collect(tk::GameObject& o, std::vector<T*>& out) {
  if (auto* t = o.GetComponent<T>()) out.push_back(t);
  for (auto& c : o.children()) Collect(*c, out);
}
template <class T>
std::vector<T*> All(tk::Scene& scene) {
  std::vector<T*> out;
  for (auto& root : scene.roots()) Collect(*root, out);
  return out;
}

// Lays texts out in their elements and records every one that overflows.
class LayoutCheck {
 public:
  explicit LayoutCheck(tk::Graphics& g) : g_(g) {}

  // Checks `text` in element `t` (its own text is put back afterwards).
  void Check(tk::Text& t, const std::string& text) {
    auto* rect = t.GetComponent<tk::RectTransform>();
    tk::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas || text.empty()) return;
    // Animations may leave a panel scaled (closing shrinks it); the layout is what matters.
    tk::Vec2 scale{1, 1};
    for (const tk::GameObject* o = t.gameObject(); o && o != canvas->gameObject(); o = o->parent())
      scale = {scale.x * o->transform().localScale().x, scale.y * o->transform().localScale().y};
    const tk::Rect r = rect->CanvasRect();
    const std::string saved = t.text;
    t.text = text;
    for (auto [w, h] : kWindows) {
      canvas->Fit(w, h);
      const tk::Vec2 box{r.w / scale.x * canvas->scale, r.h / scale.y * canvas->scale};
      const auto [style, size] = t.Fit(g_, box, canvas->scale);
      const bool wide = size.x > box.x + 1, tall = t.wrap && size.y > box.y + 1;
      if (wide || tall) {
        const std::string where = PathOf(*t.gameObject()) + " (" + language_ + ")";
        if (reported_[where + text]++) continue;
        faults_.push_back(where + ": \"" + text + "\" is " + std::to_string(int(size.x)) + " x " +
                          std::to_string(int(size.y)) + " px at font " + std::to_string(int(style.size)) +
                          ", its element " + std::to_string(int(box.x)) + " x " + std::to_string(int(box.y)) +
                          " at " + std::to_string(w) + "x" + std::to_string(h) + (wide ? " (too wide)" : " (too tall)"));
      }
    }
    canvas->Fit(540, 960);
    t.text = saved;
  }
  void Check(const tk::Ref<tk::Text>& t, const std::vector<std::string>& texts) {
    ASSERT_TRUE(t) << "an element the code writes is missing";
    for (const std::string& s : texts) Check(*t, s);
  }
  // Every text under `root` as the screen shows it: its key's text in the current language, else
  // its own text.
  void CheckTree(tk::GameObject& root, const tk::Localization& texts) {
    std::vector<tk::Text*> all;
    Collect(root, all);
    for (tk::Text* t : all) Check(*t, t->key.empty() ? t->text : texts.Get(t->key));
  }
  void SetLanguage(std::string code) { language_ = std::move(code); }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  tk::Graphics& g_;
  std::string language_;
  std::vector<std::string> faults_;
  std::map<std::string, int> reported_;
};

// A text bound lazily (on its owner's first enable): the named child's.
tk::Ref<tk::Text> Bound(const tk::Ref<tk::Text>& ref, tk::GameObject& owner, const std::string& child) {
  if (ref) return ref;
  for (auto& c : owner.children())
    if (c->name == child) return tk::Ref<tk::Text>(c->GetComponent<tk::Text>());
  return {};
}

std::string L(const std::string& key) { return MenuText::Localized(key); }

// The texts the code writes, into the elements it writes them to.
void CheckWrittenTexts(LayoutCheck& check, tk::Scene& scene) {
  std::vector<std::string> modes(Controller::MODE_NAMES.begin(), Controller::MODE_NAMES.end());
  const std::vector<std::string> levels = {GameUI::LevelText(8), GameUI::LevelText(275)};
  // The heads-up card: the title of every level kind, the mode, the quick messages.
  ASSERT_TRUE(GameUI::Instance);
  std::vector<std::string> titles;
  for (const char* kind : {"/Common/GameText0", "/Common/GameText1", "/Common/GameText2", "/Common/GameText3",
                           "/Common/GameText9"})
    for (int level : {8, 275}) titles.push_back(GameUI::Title(level, kind));
  check.Check(GameUI::Instance->levelText, titles);
  check.Check(GameUI::Instance->challengeLevelText, titles);
  check.Check(GameUI::Instance->modeText, modes);
  check.Check(GameUI::Instance->messageText, {L("/Common/GameText6"), L("/Common/GameText7")});
  check.Check(GameUI::Instance->totalHintText, {"99"});
  // The result screens.
  ASSERT_TRUE(ResultPanel::Instance && ResultPanelFail::Instance);
  ResultPanel& win = *ResultPanel::Instance;
  for (auto* t : {&win.levelText, &win.challengeLevelText}) check.Check(*t, levels);
  const std::vector<std::string> toClassic = {ResultPanel::PlayNormalLine(8), ResultPanel::PlayNormalLine(275)};
  for (auto* t : {&win.normalLevelTextSmall, &win.normalLevelTextBig, &ResultPanelFail::Instance->levelText2})
    check.Check(*t, toClassic);
  check.Check(win.modeLevelText, modes);
  check.Check(win.earnedCoinText, {"+90", "+999"});
  check.Check(win.earnedGemText, {"+1", "+10"});
  std::vector<std::string> announcements;
  for (size_t m = 1; m < modes.size(); ++m) announcements.push_back(modes[m] + "- " + L("/Result/NewLevelsAreUnlockedText"));
  check.Check(win.newChallengeLevelText, announcements);
  ResultPanelFail& lose = *ResultPanelFail::Instance;
  for (auto* t : {&lose.levelText, &lose.challengeLevelText}) check.Check(*t, levels);
  check.Check(lose.modeLevelText, modes);
  // The shop: every card's caption in each state, every skin's name, the buy button, the notice.
  ASSERT_TRUE(ShopPanel::Instance);
  ShopPanel& shop = *ShopPanel::Instance;
  for (const Item& item : shop.itemList().Get(0)) {
    ShopButton* card = shop.ButtonOf(item.id);
    ASSERT_TRUE(card);
    check.Check(card->nameText, {ShopButton::Caption(item, false, false), ShopButton::Caption(item, true, false),
                                 ShopButton::Caption(item, true, true)});
    if (!item.name.empty()) check.Check(shop.skinName, {L(item.name)});
    check.Check(shop.priceText, {ShopPanel::PriceText(item)});
  }
  check.Check(shop.noticeText, {L("/Shop/NotEnoughCoinsText")});
  // The achievement rows at every tier, and the notice that announces a tier.
  ASSERT_TRUE(AchievementPanel::Instance && SmallNoticePanel::Instance);
  AchievementPanel& achievements = *AchievementPanel::Instance;
  for (int id = 0; id < achievements.data.Count(); ++id) {
    const AchievementData& entry = *achievements.data.Get(id);
    ASSERT_LT(size_t(id), achievements.rows.size());
    AchievementRow& row = *achievements.rows[size_t(id)];
    for (int tier = 0; tier <= AchievementData::kTiers; ++tier) {
      const bool done = tier == AchievementData::kTiers;
      const int target = entry.targets[size_t(done ? tier - 1 : tier)];
      const std::string title = AchievementRow::Title(id, done ? "???" : std::to_string(target), entry.title);
      check.Check(row.titleText, {title});
      check.Check(row.tierText, {AchievementRow::TierText(tier)});
      check.Check(row.rewardText, {AchievementData::RewardText(entry.rewards[size_t(done ? tier - 1 : tier)])});
      check.Check(row.progressText, {std::to_string(target) + "/" + (done ? "???" : std::to_string(target))});
      if (!done) check.Check(SmallNoticePanel::Instance->text, {title});
    }
  }
  // Messages.
  ASSERT_TRUE(MessagePanel::Instance);
  check.Check(MessagePanel::Instance->messageText,
              {L("/Message/ComingSoonText"), L("/Common/AvailableNextUpdateText"), L("/Rate/ThankForReviewText"),
               L("/Shop/PlayToUnlockText"), L("/Common/KeepPlaying"), L("/Message/LevelUnavailableText"),
               L("/Message/SaveSetAsideText"),
               MenuText::Format(L("/Common/ThisModeWillBeUnlockAtText"), {"999"})});
  check.Check(MessagePanel::Instance->titleText, {L("/Common/MessageText"), "MESSAGE"});
  // Home and the smaller panels.
  ASSERT_TRUE(Home::Instance && PausePanel::Instance);
  check.Check(Home::Instance->levelText, {Home::ProgressLine(), L("/Common/RandomLevelText2"), L("/Home/AllLevelsDoneText")});
  check.Check(PausePanel::Instance->levelText, {PausePanel::LevelLine(8), PausePanel::LevelLine(275)});
  // Mode and level selection, settings.
  for (ModeButton* b : All<ModeButton>(scene))
    check.Check(Bound(b->text, *b->gameObject(), "Text"), {ModeButton::ProgressText(99, 99), ModeButton::LockedText(b->mode)});
  for (MapButton* b : All<MapButton>(scene)) check.Check(Bound(b->lockText, *b->gameObject(), "LockText"), {b->LockLine()});
  ASSERT_TRUE(LevelChallengePanel::Instance && FinishChallengePanel::Instance && SettingPanel::Instance);
  check.Check(LevelChallengePanel::Instance->modeNameText, modes);
  check.Check(LevelChallengePanel::Instance->lockText,
              {MenuText::Format(L("/ChallengePopUp/LockText"), {std::to_string(Controller::kNever)})});
  check.Check(LevelChallengePanel::Instance->normalLevelText, {L("/Common/LevelText") + " 275"});
  check.Check(FinishChallengePanel::Instance->modeText, modes);
  check.Check(FinishChallengePanel::Instance->titleText,
              {L("/Home/ModeFinishedText"), MenuText::Format(L("/Home/ModeMoreLevelsText"), {"48"}), L("/Message/ComingSoonText")});
  check.Check(FinishChallengePanel::Instance->playText, {FinishChallengePanel::PlayLine()});
  check.Check(SettingPanel::Instance->version, {L("/Settings/VersionText") + " " + std::string(tk::AppInfo::Version())});
  check.Check(SettingPanel::Instance->langText, {"EN", "KR", "VI"});
}

TEST(ScreenTexts, EveryTextFitsItsElementInEveryLanguage) {
  tktest::MainSceneGame game("text-layout");
  ASSERT_TRUE(game.error.empty()) << game.error;
  auto g = tk::test::MakeHeadless(64, 64);
  ASSERT_TRUE(g);
  auto loader = tk::SceneLoader::Load("scenes/Loader");
  ASSERT_TRUE(loader) << loader.error().ToString();
  tk::Localization& texts = game.rt->texts();
  LayoutCheck check(*g);
  for (const char* lang : kLanguages) {
    ASSERT_TRUE(texts.SetLanguage(lang));
    check.SetLanguage(lang);
    for (auto& root : game.rt->scene().roots()) check.CheckTree(*root, texts);
    check.CheckTree(**loader, texts);
    CheckWrittenTexts(check, game.rt->scene());
  }
  std::string all;
  for (const std::string& f : check.faults()) all += "\n  " + f;
  EXPECT_TRUE(check.faults().empty()) << check.faults().size() << " texts overflow their elements:" << all;
}

}  // namespace

// The result screens of every mode, as SetUp leaves them, at a common window, a tall and a wide
// one, with the ad banner's strip taken from the bottom and without: each piece the player sees
// (a button, a text, a card, the hero, the title emblem; a group without a look of its own counts
// by its children, the backdrops by none) lies inside the screen and clear of every other.
namespace {
struct Piece {
  std::string path;
  tk::Rect box;
};

bool HasLook(const tk::GameObject& o) {
  for (const auto& c : o.components()) {
    const std::string& t = c->Type().name;
    if (t != "RectTransform" && t != "CanvasGroup" && t != "Animator" && t != "Mask") return true;
  }
  return false;
}
tk::Rect Union(tk::Rect a, const tk::Rect& b) {
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  a.x = std::min(a.x, b.x);
  a.y = std::min(a.y, b.y);
  return {a.x, a.y, x1 - a.x, y1 - a.y};
}
// A piece's box: its own rectangle and those of what it holds (labels may hang below an icon).
tk::Rect BoxOf(tk::GameObject& o) {
  tk::Rect r = o.GetComponent<tk::RectTransform>()->CanvasRect();
  for (auto& c : o.children())
    if (c->activeSelf() && c->GetComponent<tk::RectTransform>()) r = Union(r, BoxOf(*c));
  return r;
}
void CollectPieces(tk::GameObject& o, std::vector<Piece>& out) {
  static const std::vector<std::string> kBackdrops = {"Background", "Rays", "Spot", "BlurTut", "HandTut", "FortBackLight"};
  for (auto& c : o.children()) {
    if (!c->activeSelf() || !c->GetComponent<tk::RectTransform>()) continue;
    if (std::find(kBackdrops.begin(), kBackdrops.end(), c->name) != kBackdrops.end()) continue;
    if (HasLook(*c)) out.push_back({PathOf(*c), BoxOf(*c)});
    else CollectPieces(*c, out);
  }
}
std::string Show(const tk::Rect& r) {
  return "[" + std::to_string(int(r.x)) + ".." + std::to_string(int(r.x + r.w)) + " x " + std::to_string(int(r.y)) +
         ".." + std::to_string(int(r.y + r.h)) + "]";
}
// Faults of the pieces of `screen` at the window's canvas, the bottom strip `strip` reserved.
void CheckPieces(tk::GameObject& screen, const std::string& what, std::vector<std::string>& faults) {
  std::vector<Piece> pieces;
  CollectPieces(screen, pieces);
  const tk::Rect area = screen.GetComponent<tk::RectTransform>()->CanvasRect();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const tk::Rect& a = pieces[i].box;
    if (a.x < area.x - 1 || a.y < area.y - 1 || a.x + a.w > area.x + area.w + 1 || a.y + a.h > area.y + area.h + 1)
      faults.push_back(what + ": " + pieces[i].path + " " + Show(a) + " leaves the screen " + Show(area));
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      const tk::Rect& b = pieces[j].box;
      const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
      const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
      if (w > 1 && h > 1)
        faults.push_back(what + ": " + pieces[i].path + " " + Show(a) + " overlaps " + pieces[j].path + " " + Show(b));
    }
  }
}
}  // namespace

TEST(ResultScreens, PiecesStayInsideAndApartInEveryModeAndWindow) {
  tktest::MainSceneGame game("result-layout");
  ASSERT_TRUE(game.error.empty()) << game.error;
  ASSERT_TRUE(GameController::Instance && ResultPanel::Instance && ResultPanelFail::Instance);
  GameController& gc = *GameController::Instance;
  tk::Scene& scene = game.rt->scene();
  struct Case {
    const char* name;
    GameMode mode;
    int level, blockOpen;  // the level that ended; the next Block level
    bool win;
  };
  // Block: the Dungeon announcement (level 12) and the advertising area; Dungeon with fewer than
  // six levels open (the large buttons) and with more (the small row); the lose screens.
  const Case cases[] = {{"Block win announcing Dungeon", GameMode::Block, 12, 13, true},
                        {"Block win", GameMode::Block, 20, 21, true},
                        {"Dungeon win, few levels open", GameMode::Dungeon, 3, 13, true},
                        {"Dungeon win, many levels open", GameMode::Dungeon, 10, 37, true},
                        {"Block loss", GameMode::Block, 5, 6, false},
                        {"Dungeon loss", GameMode::Dungeon, 3, 13, false}};
  constexpr std::pair<int, int> kShapes[] = {{540, 960}, {540, 1170}, {720, 960}};
  std::vector<std::string> faults;
  for (const Case& c : cases) {
    PrefInfo::SetTotalUnlockedLevel(c.blockOpen, GameMode::Block);
    tk::PreferenceStore::Current()->DeleteKey(PrefInfo::DidShowKey(0, 0));
    gc.currentMode = c.mode;
    gc.currentLevel = c.level;
    tk::GameObject* screen = nullptr;
    if (c.win) {
      ResultPanel::Instance->SetUp(c.level, 30, 1);
      // The advertising area is a random draw: laid out as when it shows.
      if (!ResultPanel::Instance->challengeBig->activeSelf() && !ResultPanel::Instance->playNormalModeBig->activeSelf())
        ResultPanel::Instance->adBig->SetActive(true);
      screen = ResultPanel::Instance->gameObject();
    } else {
      ResultPanelFail::Instance->SetUp(c.level);
      screen = ResultPanelFail::Instance->gameObject();
    }
    for (int i = 0; i < 90; ++i) game.rt->AdvanceFrame();  // the opening animation has played
    for (auto [w, h] : kShapes)
      for (float strip : {0.0f, 160.0f}) {
        tk::Canvas::reservedBottom = strip;
        tk::Canvas* canvas = screen->GetComponent<tk::RectTransform>()->canvas();
        ASSERT_TRUE(canvas);
        canvas->Fit(w, h);
        CheckPieces(*screen, std::string(c.name) + " at " + std::to_string(w) + "x" + std::to_string(h) +
                                 (strip > 0 ? " over the banner" : ""), faults);
        canvas->Fit(540, 960);
      }
    tk::Canvas::reservedBottom = 0;
    if (c.win) ResultPanel::Instance->Hide();
    else ResultPanelFail::Instance->Hide();
    for (int i = 0; i < 60; ++i) game.rt->AdvanceFrame();
  }
  (void)scene;
  std::string all;
  for (const std::string& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
}
