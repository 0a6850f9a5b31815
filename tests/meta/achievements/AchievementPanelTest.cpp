// The achievements list over an in-memory save: the cards from the saved counters, claiming a
// reached tier once with its reward flight, the announcement of new tiers, the home marker, a
// damaged save, the back key, and a headless picture of the list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "ui/home/Home.h"
#include "meta/achievements/AchievementNoticeCheck.h"
#include "meta/achievements/AchievementPanel.h"
#include "meta/achievements/AchievementSave.h"
#include "meta/rewards/RewardEffect.h"
#include "platform/core/Assets.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/save/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/services/JsonLinesFile.h"
#include "platform/ui/UiSystem.h"
#include "services/AnalyticsManager.h"
#include "services/ServicesSettings.h"
#include "state/CoinManager.h"
#include "state/PrefInfo.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "ui/SmallNoticePanel.h"
#include "ui/framework/BackButtonController.h"
#include "ui/framework/PanelManager.h"

namespace {

// Runs the achievements list in a hand-built scene over an in-memory save, without a window. Tests
// write counters and claimed levels through the preference functions, which may raise a notice at
// once, then open the panel and let frames pass until its bars have filled. Cards are read back
// through their child paths, and claims go through the card's button to the bank, the saved level
// and the reward flight. The save outlives the scene, so a second build within one test acts as a
// restart of the game.
tk::RectTransform* Stretch(tk::GameObject* o) {
  auto* r = o->AddComponent<tk::RectTransform>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->sizeDelta = {0, 0};
  return r;
}

// A saved level is the number of tiers already paid and so also the zero-based index of the tier a
// card shows: level 1 with targets 1, 3, 5 shows 3.
struct Achievements : ::testing::Test {
  std::unique_ptr<tk::PreferenceStore> store = tk::PreferenceStore::OpenInMemory();
  std::filesystem::path savedRoot = tk::Assets::Root();
  std::unique_ptr<tk::Localization> texts;
  std::unique_ptr<tk::Scene> scene;
  AchievementPanel* panel = nullptr;
  CoinManager* bank = nullptr;
  RewardEffect* flight = nullptr;
  tk::GameObject* marker = nullptr;  // a home-screen button with its claimable mark
  tk::GameObject* mark = nullptr;

  void SetUp() override {
    // The store and asset root are in place before the scene is built, since the panel screens
    // load from those assets and the tests' counters live in that store.
    tk::PreferenceStore::SetCurrent(store.get());
    tk::Assets::SetRoot(TK_SOURCE_ASSETS);
    tk::Input::Reset();
    texts = std::make_unique<tk::Localization>();
    ASSERT_TRUE(texts->LoadAll());
    Build();
  }
  // The scene of one start of the game over the current save.
  void Build() {
    // When a test builds a second time, the new scene is constructed before the assignment
    // destroys the old one, so it is made current only afterwards.
    scene = std::make_unique<tk::Scene>();
    scene->MakeCurrent();
    bank = scene->CreateObject("CoinManager")->AddComponent<CoinManager>();
    tk::GameObject* canvas = scene->CreateObject("UI");
    canvas->AddComponent<tk::Canvas>();
    Stretch(canvas);
    scene->CreateObject("Back", canvas)->AddComponent<BackButtonController>();
    tk::GameObject* fx = scene->CreateObject("Flight", canvas);
    // Inactive while its holder, icon and targets are put together; it is switched on once
    // complete.
    fx->SetActive(false);
    Stretch(scene->CreateObject("Holder", fx));
    tk::GameObject* icon = scene->CreateObject("Icon", fx);
    icon->AddComponent<tk::RectTransform>();
    icon->AddComponent<tk::Image>();
    flight = fx->AddComponent<RewardEffect>();
    for (int i = 0; i < 5; ++i) flight->targets.emplace_back(scene->CreateObject("Target" + std::to_string(i), canvas));
    fx->SetActive(true);
    marker = scene->CreateObject("AchievementButton", canvas);
    // Stays off until a test switches it on, so its check first runs with the mark object already
    // assigned.
    marker->SetActive(false);
    marker->AddComponent<tk::RectTransform>();
    mark = scene->CreateObject("Notice", marker);
    mark->SetActive(false);
    marker->AddComponent<AchievementNoticeCheck>()->noticeObj = mark;
    tk::GameObject* panels = scene->CreateObject("Panels", canvas);
    Stretch(panels);
    panels->AddComponent<PanelManager>();
    // Both screens hang under the same panel manager. The notice is needed as well because new
    // tiers are announced through it.
    for (const char* screen : {"screens/SmallNoticePanel", "screens/AchievementPanel"}) {
      auto tree = tk::SceneLoader::Load(screen);
      ASSERT_TRUE(tree.ok()) << tree.error().ToString();
      scene->Adopt(std::move(tree.value()), panels);
    }
    Frames(1);  // the registry initialises the panels
    panel = AchievementPanel::Instance;
    ASSERT_TRUE(panel);
  }
  // The scene goes first, while the texts, asset root and store its components use are still
  // there. The store is withdrawn last, before the fixture frees it.
  void TearDown() override {
    scene.reset();
    texts.reset();
    tk::Input::Reset();
    tk::Assets::SetRoot(savedRoot);
    tk::PreferenceStore::SetCurrent(nullptr);
  }
  // Each step is a fixed 1/60 s, so 90 frames are 1.5 s of animation. Input begins its frame
  // before the scene ticks.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      tk::Input::BeginFrame();
      scene->Tick(1 / 60.f);
    }
  }
  // Counters are written before this call. Calling it again in the same test brings the cards up
  // to date with a changed save.
  void Open() {
    panel->SetUp();
    Frames(90);  // the bars have filled
  }
  AchievementRow& Row(int id) { return *panel->rows.at(size_t(id)); }
  tk::GameObject* At(int id, const char* path) { return Row(id).gameObject()->Find(path); }
  std::string Text(int id, const char* path) { return At(id, path)->GetComponent<tk::Text>()->text; }
  // Clicks the button component directly, so no pointer position or layout is involved.
  void PressClaim(int id) { At(id, "Claim")->GetComponent<tk::Button>()->Click(); }
  std::string Notice() const { return SmallNoticePanel::Instance->text->text; }
  bool NoticeShown() const { return SmallNoticePanel::Instance->gameObject()->activeSelf(); }
  // A notice left open from setting up counters would make a later NoticeShown true for the wrong
  // reason.
  void CloseNotice() {
    SmallNoticePanel::Instance->Deactive();
    Frames(1);
  }
};

TEST_F(Achievements, CardsShowEachCounterAgainstItsCurrentTier) {
  PrefInfo::SetAchivementProgress(0, 3);  // tiers 1, 3, 5...: tier 1 is exactly reached
  PrefInfo::SetAchivementLevel(0, 1);
  PrefInfo::SetAchivementProgress(1, 7);  // tiers 1, 5, 10...: past tier 1's target
  PrefInfo::SetAchivementLevel(1, 1);
  PrefInfo::SetAchivementProgress(4, 60);  // 100 coins for the first tier
  CloseNotice();
  Open();
  EXPECT_EQ(Text(0, "Title"), "Defeat 3 bosses");
  EXPECT_EQ(Text(0, "Reward"), "200 <sprite=0>");
  EXPECT_EQ(Text(0, "Bar/Count"), "3/3");
  // A tier is claimable from equality on: the counter is 3 and the target is 3.
  EXPECT_TRUE(Row(0).canReceive);
  EXPECT_TRUE(At(0, "Notice")->activeSelf());
  EXPECT_EQ(At(0, "Claim")->GetComponent<tk::Image>()->sprite, Row(0).activeSprite);
  EXPECT_EQ(Text(1, "Bar/Count"), "7/5");  // the counter over the target, the bar full
  EXPECT_FLOAT_EQ(At(1, "Bar/Fill")->GetComponent<tk::Image>()->fillAmount, 1.0f);
  EXPECT_EQ(Text(4, "Bar/Count"), "60/100");
  EXPECT_NEAR(At(4, "Bar/Fill")->GetComponent<tk::Image>()->fillAmount, 0.6f, 1e-4);
  EXPECT_FALSE(Row(4).canReceive);
  EXPECT_FALSE(At(4, "Notice")->activeSelf());
  EXPECT_EQ(At(4, "Claim")->GetComponent<tk::Image>()->sprite, Row(4).deactiveSprite);
}

TEST_F(Achievements, TitlesCountInTheirLanguageAndTiersCountFromOne) {
  PrefInfo::SetAchivementLevel(1, 1);   // tiers 1, 5, 10...: the second tier, 5 bands
  PrefInfo::SetAchivementLevel(3, 10);  // every tier claimed
  PrefInfo::SetAchivementProgress(0, 1);  // tier 1 of the bosses (1 boss) reached: announced
  struct Case {
    const char* lang;
    int id;
    const char* title;
    const char* tier;
  };
  const Case cases[] = {
      {"en", 0, "Defeat 1 boss", "Tier 1"},       {"en", 1, "Free 5 captives", "Tier 2"},
      {"en", 3, "Slay ??? dragons", "Tier 10"},   {"en", 4, "Spend 100 coins", "Tier 1"},
      {"kr", 0, "보스 1마리 처치", "1단계"},        {"kr", 3, "드래곤 ???마리 처치", "10단계"},
      {"vi", 0, "Hạ gục 1 trùm", "Cấp 1"},         {"vi", 1, "Cứu 5 nhóm tù binh", "Cấp 2"},
  };
  // Read before the loop changes the language; the notice was raised when the counter was set
  // above.
  EXPECT_EQ(Notice(), "Defeat 1 boss");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.id));
    ASSERT_TRUE(texts->SetLanguage(c.lang));
    Open();
    EXPECT_EQ(Text(c.id, "Title"), c.title);
    EXPECT_EQ(Text(c.id, "Tier"), c.tier);
    // Closed so that the next case opens the list afresh in its own language.
    panel->Deactive();
  }
}

TEST_F(Achievements, TheBarFillsFromZeroAfterAShortWait) {
  PrefInfo::SetAchivementProgress(4, 80);
  panel->SetUp();
  Frames(6);  // within the first 0.2 s
  EXPECT_EQ(Text(4, "Bar/Count"), "0/100");
  EXPECT_FLOAT_EQ(At(4, "Bar/Fill")->GetComponent<tk::Image>()->fillAmount, 0.0f);
  Frames(8);
  // By now 14 frames have passed, about 0.23 s, just beyond the wait: the bar has started but is
  // still short of 80/100.
  const float part = At(4, "Bar/Fill")->GetComponent<tk::Image>()->fillAmount;
  EXPECT_GT(part, 0.0f);
  EXPECT_LT(part, 0.8f);
  Frames(90);
  EXPECT_EQ(Text(4, "Bar/Count"), "80/100");
  EXPECT_NEAR(At(4, "Bar/Fill")->GetComponent<tk::Image>()->fillAmount, 0.8f, 1e-4);
}

TEST_F(Achievements, AReachedTierIsPaidOnceWithItsFlight) {
  PrefInfo::SetAchivementProgress(0, 1);  // tier 0 (1 boss) pays 100 coins; tier 1 needs 3
  const int coins = bank->GetCoin();
  Open();
  PressClaim(0);
  // The first press has moved the level to 1, whose target is 3 against a counter of 1, so the
  // second finds nothing to pay.
  PressClaim(0);  // a double press
  EXPECT_EQ(bank->GetCoin(), coins + 100);
  EXPECT_EQ(PrefInfo::GetAchivementLevel(0), 1);
  EXPECT_FALSE(Row(0).canReceive);
  EXPECT_FALSE(At(0, "Notice")->activeSelf());
  EXPECT_EQ(Text(0, "Title"), "Defeat 3 bosses");  // the card moved on to the next tier
  int most = 0;
  // Icons come and go during the flight, so the peak over one second is kept. The frame advances
  // in the loop's step, so the first sample is taken right after the claim.
  for (int i = 0; i < 60; ++i, Frames(1)) most = std::max(most, flight->VisibleIcons());
  EXPECT_EQ(most, RewardEffect::kMaxIcons);
}

TEST_F(Achievements, AClaimIsLoggedWithItsIdAndTheTierPaid) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "achievement-claims";
  // Lines left by an earlier run would spoil the count of exactly one below.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ServicesSettings::dataFolderOverride = folder;
  tk::GameObject* services = scene->CreateObject("Analytics");
  services->AddComponent<AnalyticsManager>();
  services->SetActive(false);  // an inactive manager writes at once
  PrefInfo::SetAchivementProgress(2, 2);
  Open();
  PressClaim(2);
  auto lines = tk::JsonLinesFile(AnalyticsManager::LogFile()).ReadAll();
  // Cleared before the first ASSERT, which would return early and leave the override set for later
  // tests.
  ServicesSettings::dataFolderOverride.clear();
  services->SetActive(true);  // destroyed with the scene as an awake object: Instance is cleared
  ASSERT_TRUE(lines.ok());
  ASSERT_EQ(lines.value().size(), 1u);
  // The name holds the id and then the zero-based tier just paid, in three digits: tier 0 gives
  // 000 although the saved level is 1 by now.
  EXPECT_EQ(lines.value()[0]["event"], "Achievement_Claim_2_000");
  EXPECT_EQ(PrefInfo::GetAchivementLevel(2), 1);
  EXPECT_EQ(Text(2, "Title"), "Save 3 princesses");
}

TEST_F(Achievements, GemTiersPayGemsAndFlyOneIconEach) {
  PrefInfo::SetAchivementProgress(0, 5);  // tier 2 (5 bosses) pays 5 gems
  PrefInfo::SetAchivementLevel(0, 2);
  const int coins = bank->GetCoin(), gems = bank->GetGem();
  Open();
  PressClaim(0);
  EXPECT_EQ(bank->GetGem(), gems + 5);
  EXPECT_EQ(bank->GetCoin(), coins);
  int most = 0;
  for (int i = 0; i < 60; ++i, Frames(1)) most = std::max(most, flight->VisibleIcons());
  // Here the peak equals the reward itself, 5 gems as 5 icons, whereas the 100 coins above stop at
  // the icon limit.
  EXPECT_EQ(most, 5);
}

TEST_F(Achievements, WithEveryTierPaidTheCardIsDoneAndPaysNothing) {
  PrefInfo::SetAchivementProgress(3, 149);
  PrefInfo::SetAchivementLevel(3, 9);  // the last tier: 150 dragons, 1500 coins
  Open();
  // 149 against 150 is one short, so the last tier is not yet claimable.
  EXPECT_FALSE(Row(3).canReceive);
  PrefInfo::SetAchivementProgress(3, 150);
  Open();
  const int coins = bank->GetCoin();
  PressClaim(3);
  EXPECT_EQ(bank->GetCoin(), coins + 1500);
  EXPECT_EQ(PrefInfo::GetAchivementLevel(3), 10);
  EXPECT_EQ(Text(3, "Title"), "Slay ??? dragons");
  EXPECT_EQ(Text(3, "Reward"), "1500 <sprite=0>");
  EXPECT_EQ(Text(3, "Bar/Count"), "150/???");
  EXPECT_FLOAT_EQ(At(3, "Bar/Fill")->GetComponent<tk::Image>()->fillAmount, 1.0f);
  EXPECT_TRUE(At(3, "Done")->activeSelf());
  EXPECT_FALSE(At(3, "Claim")->activeSelf());
  // The button is hidden by now, so the claim is called on the row itself, which must refuse on
  // its own once all tiers are paid.
  Row(3).Claim();
  EXPECT_EQ(bank->GetCoin(), coins + 1500);
  EXPECT_EQ(PrefInfo::GetAchivementLevel(3), 10);
}

// Each counter change announces at most one tier: the highest that is reached, unpaid and not yet
// announced. A jump to 1200 therefore takes three changes to work through 1000, 500 and 100, and a
// fourth stays silent.
TEST_F(Achievements, ANewTierIsAnnouncedOnceTheHighestFirst) {
  // Spending jumps the coin counter past three tiers (100, 500, 1000) at once.
  PrefInfo::SetAchivementProgress(4, 1200);
  EXPECT_TRUE(NoticeShown());
  EXPECT_EQ(Notice(), "Spend 1000 coins");
  CloseNotice();
  PrefInfo::SetAchivementProgress(4, 1201);  // the next change announces the next lower tier
  EXPECT_EQ(Notice(), "Spend 500 coins");
  CloseNotice();
  PrefInfo::SetAchivementProgress(4, 1202);
  EXPECT_EQ(Notice(), "Spend 100 coins");
  CloseNotice();
  PrefInfo::SetAchivementProgress(4, 1300);
  EXPECT_FALSE(NoticeShown());
  // Still only once after a new start of the game.
  Build();
  // The rebuilt scene reads the same store, where the announced tiers are remembered. 1400 reaches
  // no new target; 2500 is the next one.
  PrefInfo::SetAchivementProgress(4, 1400);
  EXPECT_FALSE(NoticeShown());
  PrefInfo::SetAchivementProgress(4, 2500);
  EXPECT_EQ(Notice(), "Spend 2500 coins");
}

TEST_F(Achievements, ClaimedTiersAreNotAnnounced) {
  PrefInfo::SetAchivementLevel(2, 3);  // tiers 0..2 (1, 3, 5 princesses) already paid
  PrefInfo::SetAchivementProgress(2, 9);
  // Level 3 makes 10 the next target, so 9 announces nothing even though 1, 3 and 5 are passed.
  EXPECT_FALSE(NoticeShown());
  PrefInfo::SetAchivementProgress(2, 10);
  EXPECT_EQ(Notice(), "Save 10 princesses");
  // A paid tier is skipped without being marked as announced.
  EXPECT_FALSE(AchievementSave::Announced(2, 2));
}

TEST_F(Achievements, TheHomeMarkerShowsWhileATierCanBeClaimed) {
  marker->SetActive(true);
  EXPECT_FALSE(mark->activeSelf());
  marker->SetActive(false);
  // The marker is off while the counter changes, so the mark seen below comes from looking at the
  // save when it is switched on.
  PrefInfo::SetAchivementProgress(1, 1);
  CloseNotice();
  marker->SetActive(true);  // also after the tier was announced
  EXPECT_TRUE(mark->activeSelf());
  Open();
  PressClaim(1);
  panel->Close();
  Frames(30);  // the close animation ends
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  // The marker stayed active throughout, so its mark was refreshed without switching it off and on
  // again.
  EXPECT_FALSE(mark->activeSelf());
}

TEST_F(Achievements, ADamagedSaveReadsAsTheNearestValidState) {
  // Written straight to the store, past the preference setters, so bad values reach the readers
  // unchanged and no announcement is triggered.
  store->SetString(PrefInfo::AchievementProgressKey(0), "lots");
  store->SetInt(PrefInfo::AchievementProgressKey(1), -40);
  store->SetInt(PrefInfo::AchievementLevelKey(2), 57);
  store->SetInt(PrefInfo::AchievementLevelKey(3), -3);
  store->SetInt(PrefInfo::AchievementProgressKey(3), 2);
  // Text that is not a number and a negative counter both read as 0. Levels are held within 0 to
  // 10, so 57 becomes 10 and -3 becomes 0.
  EXPECT_EQ(AchievementSave::Progress(0), 0);
  EXPECT_EQ(AchievementSave::Progress(1), 0);
  EXPECT_EQ(AchievementSave::Level(2), 10);
  EXPECT_EQ(AchievementSave::Level(3), 0);
  Open();
  EXPECT_EQ(Text(0, "Bar/Count"), "0/1");
  EXPECT_EQ(Text(1, "Bar/Count"), "0/1");
  EXPECT_TRUE(At(2, "Done")->activeSelf());
  EXPECT_EQ(Text(3, "Bar/Count"), "2/1");
  const int coins = bank->GetCoin();
  PressClaim(3);
  EXPECT_EQ(bank->GetCoin(), coins + 150);
  // The claim counts on from the corrected level 0, not from the stored -3, so the save is valid
  // again afterwards.
  EXPECT_EQ(PrefInfo::GetAchivementLevel(3), 1);
  panel->Check(2);  // a tier beyond the last: nothing to announce
  panel->Check(9);  // no such achievement
  EXPECT_FALSE(NoticeShown());
}

TEST_F(Achievements, TheBackKeyClosesTheListAndFreesTheHomeScreen) {
  Home* home = scene->CreateObject("Home")->AddComponent<Home>();
  ASSERT_EQ(Home::Instance, home);
  // The flag works as a lock shared by the home menus: while it is set, the list does not stay
  // open. A successful opening sets it, and closing must clear it, or the next menu would be
  // blocked.
  home->isStarted = true;  // another menu of the home screen is open
  panel->SetUp();
  Frames(1);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  home->isStarted = false;
  panel->SetUp();
  EXPECT_TRUE(home->isStarted);
  Frames(70);  // the back key wakes up a second after opening
  tk::Input::QueueBack();
  // Half a second leaves time for the closing animation, after which the panel is inactive.
  Frames(30);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(home->isStarted);
}

// Reuses the whole fixture and adds a language code as the parameter.
class AchievementsPicture : public Achievements, public ::testing::WithParamInterface<const char*> {};

TEST_P(AchievementsPicture, DrawsTheList) {
  ASSERT_TRUE(texts->SetLanguage(GetParam()));
  // Three different cards: a target exactly reached (3/3), all tiers paid, and a counter beyond
  // its target (620 of 500).
  PrefInfo::SetAchivementProgress(0, 3);
  PrefInfo::SetAchivementLevel(0, 1);
  PrefInfo::SetAchivementProgress(3, 212);
  PrefInfo::SetAchivementLevel(3, 10);
  PrefInfo::SetAchivementProgress(4, 620);
  PrefInfo::SetAchivementLevel(4, 1);
  CloseNotice();
  tk::UiSystem ui;
  // Fitted to the picture's size before opening, so the layout and the pixels read below share the
  // same 540 by 960 area.
  ui.Fit(*scene, 540, 960);
  Open();
  auto gfx = tk::test::MakeHeadless(540, 960);
  ASSERT_TRUE(gfx);
  gfx->BeginFrame(tk::Color::FromRGBA8(0x4F, 0xB3, 0xE8));
  ui.Draw(*scene, *gfx);
  // The card's navy and the gold of a bar reaching its target.
  const tk::Rect card = *tk::UiSystem::ScreenRectOf(*Row(0).gameObject());
  // The first card's bar is full at 3/3, so its fill is certain to cover the point sampled near
  // the left end.
  const tk::Rect bar = *tk::UiSystem::ScreenRectOf(*At(0, "Bar/Fill"));
  EXPECT_TRUE(tk::test::Near(gfx->ReadPixel(int(card.x) + 8, int(card.Center().y)), *tk::Color::FromHex("#34427A"), 8));
  EXPECT_TRUE(tk::test::Near(gfx->ReadPixel(int(bar.x) + 12, int(bar.Center().y) - 6), *tk::Color::FromHex("#FFC83D"), 8));
  // The variable chooses where the pictures are kept; without it they go to the test's temporary
  // folder. The language in the file name keeps the runs from overwriting each other.
  const char* dir = std::getenv("TK_SCREENSHOT_DIR");
  const std::filesystem::path out =
      std::filesystem::path(dir ? dir : ::testing::TempDir()) / (std::string("achievements-") + GetParam() + ".png");
  EXPECT_TRUE(gfx->SavePng(out.string())) << out;
}

INSTANTIATE_TEST_SUITE_P(Languages, AchievementsPicture, ::testing::Values("en", "kr", "vi"));

}  // namespace
