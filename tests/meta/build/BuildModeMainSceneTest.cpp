// Build mode in the real main scene: entered from the home screen's castle button and the win
// screen's, lands opened and raised for gems, coins made over four hours on the game's clock and
// collected by tapping, the island held still while the land list is open, the wheel's zoom and
// the islets around the island, and the way home.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "meta/build/BuildModeController.h"
#include "meta/build/GameUI_Build.h"
#include "meta/build/Island.h"
#include "meta/build/LandData.h"
#include "meta/build/LandSpot.h"
#include "platform/core/Clock.h"
#include "state/PrefInfo.h"
#include "state/Wallet.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {
const tk::DateTime kNow{2026, 12, 25, 10, 0, 0};
const std::string kBuild = "/Main/UI/Panels/GameUI_Build";
const std::string kList = "/Main/UI/Panels/BuildModePanel";
std::string Row(int i) { return kList + "/Box/Rows/Row" + std::to_string(i); }
std::string Land(int i) { return kBuild + "/Island/Content/Lands/Land" + std::to_string(i); }

class BuildMode : public ::testing::Test {
 protected:
  BuildMode() { tk::Clock::Set(kNow); }
  ~BuildMode() override { tk::Clock::Reset(); }
  void SetUp() override {
    ASSERT_TRUE(game.error.empty()) << game.error;
    // No interstitial over the win screen here (every pacing threshold out of reach).
    Run("pref-set-int TotalUnlockedLevel_Block 8\npref-set-str AdSetting_level 1000,1000,1000,1000\n"
        "wait 2\ncall @MasterAdsController LoadAdSettings\ncall /Main/UI/Home SetUp\n");
  }
  void Run(const std::string& script) { ASSERT_EQ(game.Run(script, "build"), 0) << game.Log(); }
  tktest::MainSceneGame game{"build"};
};
}  // namespace

TEST_F(BuildMode, LandsOpenAndRiseForTheirGemsOnce) {
  Wallet::AddGems(40);
  const LandData& farm = BuildModeController::Instance->landData.datas.at(0);
  Run("tap-ui /Main/UI/Home/CastleButton\nwait 1.5\n"
      "expect active " + kBuild + " == true\n"
      "expect active " + Land(0) + "/Sign == true\n"
      "tap-ui " + kBuild + "/Bottom/BuildButton\nwait 1\n"
      "expect get " + Row(0) + "/Buy/Price Text.text == \"" + std::to_string(farm.buildPrices[0]) + " <sprite=3>\"\n"
      "tap-ui " + Row(0) + "/Buy\nwait 0.1\n"
      "call " + Row(0) + " Buy\n"  // a second press on the closing list pays nothing more
      "wait 3\n"
      "expect call BuildModeController Level 0 == 0\n"
      "expect active " + Land(0) + "/Houses/Level0 == true\n"
      "expect active " + Land(0) + "/Sign == false\n");
  EXPECT_EQ(Wallet::Gems(), 40 - farm.buildPrices[0]);
  // Up to level 3, each step at its own price; then the row shows the last house, no button.
  int gems = Wallet::Gems();
  for (int level = 0; level < 3; ++level) {
    Run("tap-ui " + kBuild + "/Bottom/BuildButton\nwait 1\ntap-ui " + Row(0) + "/Upgrade\nwait 3\n");
    gems -= farm.buildPrices[size_t(level + 1)];
    EXPECT_EQ(Wallet::Gems(), gems) << level;
    EXPECT_EQ(BuildModeController::Level(0), level + 1);
  }
  Run("expect active " + Land(0) + "/Houses/Level3 == true\n"
      "tap-ui " + kBuild + "/Bottom/BuildButton\nwait 1\n"
      "expect active " + Row(0) + "/Upgrade == false\n"
      "expect active " + Row(0) + "/Final == true\n");
  // Too few gems: the play-normal prompt, nothing paid.
  Wallet::SetGems(1);
  Run("tap-ui " + Row(1) + "/Buy\nwait 1\n"
      "expect active /Main/UI/Panels/PlayNormalModePanel == true\n"
      "expect call BuildModeController Level 1 == -1\n");
  EXPECT_EQ(Wallet::Gems(), 1);
}

TEST_F(BuildMode, AHouseMakesItsCoinsOverFourHoursAndATapCollectsThem) {
  PrefInfo::SetLandLevel(2, 0);
  Run("tap-ui /Main/UI/Home/CastleButton\nwait 1.5\n");
  LandSpot* spot = BuildModeController::Instance->SpotsOf(2).at(0);
  const int gen = spot->landData.coinGens[0];
  spot->RestartTimer();
  const tk::DateTime start = tk::Clock::Now();
  // Three minutes make less than a coin: refused.
  tk::Clock::Set(start.AddSeconds(180));
  Run("tap-ui " + Land(2) + "\n");
  EXPECT_EQ(Wallet::Coins(), 0);
  // Two hours: half; a day: no more than four hours' worth, then the timer starts over.
  tk::Clock::Set(start.AddSeconds(2 * 3600));
  Run("wait 1.1\nexpect get " + Land(2) + "/Collect/Coins Text.text == \"" + std::to_string(gen / 2) + "<sprite=0>\"\n");
  tk::Clock::Set(start.AddDays(1));
  Run("wait 1.1\nexpect get " + Land(2) + "/Collect/Time Text.text == \"COLLECT NOW\"\n"
      "tap-ui " + Land(2) + "\nwait 1.1\n"
      "expect get " + Land(2) + "/Collect/Coins Text.text == \"0<sprite=0>\"\n");
  EXPECT_EQ(Wallet::Coins(), gen);
  // The clock set back: nothing paid, and the four hours restart from then.
  tk::Clock::Set(kNow);
  Run("tap-ui " + Land(2) + "\n");
  EXPECT_EQ(Wallet::Coins(), gen);
  EXPECT_EQ(spot->Elapsed(), 0);
}

TEST_F(BuildMode, TheIslandHoldsStillUnderTheListAndEveryWayLeadsHome) {
  Run("tap-ui /Main/UI/Home/CastleButton\nwait 1.5\n"
      "expect get " + kBuild + " BuildModeController.active == true\n"
      "tap-ui " + kBuild + "/Bottom/BuildButton\nwait 1\n"
      "expect get " + kBuild + " BuildModeController.active == false\n");
  EXPECT_FALSE(GameUI_Build::Instance->island->enabled());
  Run("back\nwait 1\n"
      "expect active " + kList + " == false\n"
      "expect get " + kBuild + " BuildModeController.active == true\n");
  EXPECT_TRUE(GameUI_Build::Instance->island->enabled());
  Run(// The first back hides the tutorial hand; the next goes home.
      "expect active " + kBuild + "/Bottom/Hand == false\n"
      "back\nwait 1.5\n"
      "expect active " + kBuild + " == false\n"
      "expect active /Main/UI/Home == true\n"
      "expect get /Main/UI/Home Home.isStarted == false\n"
      "tap-ui /Main/UI/Home/CastleButton\nwait 1.5\n"
      "tap-ui " + kBuild + "/Top/HomeBtn\nwait 1.5\n"
      "expect active " + kBuild + " == false\n"
      "expect get /Main/UI/Home Home.isStarted == false\n");
  // From the win screen's castle button, and home again.
  Run("call @Controller PlayChallenge 8 Block\nwait 2\n"
      "call /Main/UI/Panels/ResultPanel SetUp 8 30 1\nwait 1\n"
      "expect active /Main/UI/Panels/ResultPanel/TopBtnNormal/CastleBtn == true\n"
      "tap-ui /Main/UI/Panels/ResultPanel/TopBtnNormal/CastleBtn\nwait 1.5\n"
      "expect active " + kBuild + " == true\n"
      "expect active /Main/UI/Panels/ResultPanel == false\n"
      "tap-ui " + kBuild + "/Top/HomeBtn\nwait 1.5\n"
      "expect active /Main/UI/Home == true\n");
}

TEST(LandSpot, CoinsGrowWithTheMinutesUpToFourHours) {
  struct Case { int64_t seconds; int gen, coins; };
  for (Case c : {Case{0, 20, 0}, Case{179, 20, 0}, Case{12 * 60, 20, 1}, Case{2 * 3600, 20, 10}, Case{4 * 3600, 20, 20},
                 Case{30 * 3600, 35, 35}, Case{-50, 20, 0}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(LandSpot::Produced(c.seconds, c.gen), c.coins);
  }
}

TEST(LandDataList, AMissingPriceKeepsTheNewLandValuesAndABrokenFileIsNamed) {
  auto list = LandDataList::Parse(R"({"lands": [{"name": "a", "coinGens": [1, 2, 3, 4]},
                                                {"name": "b", "buildPrices": [1, 2, "x", 4], "coinGens": [5, 6, 7, 8]}]})",
                                  "data/Lands.json");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Get(0)->buildPrices, (std::array<int, 4>{3, 5, 10, 20}));
  EXPECT_EQ(list->Get(0)->coinGens, (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(list->Get(1)->buildPrices, (std::array<int, 4>{3, 5, 10, 20}));
  EXPECT_EQ(list->Get(1)->coinGens, (std::array<int, 4>{5, 6, 7, 8}));
  auto broken = LandDataList::Parse(R"({"land": []})", "data/Lands.json");
  ASSERT_FALSE(broken);
  EXPECT_NE(broken.error().ToString().find("data/Lands.json"), std::string::npos);
  EXPECT_NE(broken.error().ToString().find("lands"), std::string::npos);
}

TEST_F(BuildMode, ADecorationIsBoughtOnceForItsCoinsAndGrowsOnTheIsland) {
  const std::string strip = "/Main/UI/Panels/BuildDecoPanel/Box/Strip";
  const std::string trees = kBuild + "/Island/Content/Decorations/DecoTrees";
  Wallet::AddCoins(100);
  Run("tap-ui /Main/UI/Home/CastleButton\nwait 1.5\n"
      "expect active " + trees + "/Item0 == false\n"
      "tap-ui " + kBuild + "/Bottom/DecoButton\nwait 1\n"
      "expect get " + kBuild + " BuildModeController.active == false\n"
      "expect active " + kBuild + "/Bottom == false\n"
      // 100 coins are too few for the trees (150): nothing happens.
      "tap-ui " + strip + "/Trees\n"
      "expect call PrefInfo IsUnlocked 0 5 == false\n");
  EXPECT_EQ(Wallet::Coins(), 100);
  Wallet::AddCoins(100);
  // Bought: paid once, the strip closes, three trees grow one by one and the last two together.
  Run("tap-ui " + strip + "/Trees\nwait 0.1\ncall " + strip + "/Trees Buy\n"
      "expect call PrefInfo IsUnlocked 0 5 == true\n"
      "wait 1\nexpect active " + kBuild + "/Bottom == true\n"
      "expect get " + trees + "/Item4 scale == [0,0]\n"
      "until get " + trees + " DecoTreeGroup.revealing == false 5\nwait 1\n"
      "expect get " + trees + "/Item0 scale == [1,1]\n"
      "expect get " + trees + "/Item4 scale == [1,1]\n"
      "expect get " + kBuild + " BuildModeController.active == true\n");
  EXPECT_EQ(Wallet::Coins(), 50);
}

// The mouse wheel stands in for the pinch: each notch zooms the island about the pointer within
// its bounds, not while the land list holds the island still, and leaving build mode zooms back.
// The islets lie in the sea around the island, clear of its shore and of each other.
TEST_F(BuildMode, TheWheelZoomsTheIslandWithinItsBoundsAndTheIsletsKeepToTheSea) {
  const std::string island = kBuild + "/Island";
  auto zoom = [&](const std::string& notches, const std::string& expected) {
    return "wheel-ui " + island + " " + notches + "\nexpect get " + island + " IslandZoom.zoom == " + expected + "\n";
  };
  Run("tap-ui /Main/UI/Home/CastleButton\nwait 1.5\n" + zoom("2", "1.2000000476837158") + zoom("20", "1.600000023841858") +
      zoom("-30", "0.6000000238418579") + "tap-ui " + kBuild + "/Bottom/BuildButton\nwait 1\n" + zoom("3", "0.6000000238418579") +
      "back\nwait 1\n" + zoom("1", "0.6600000262260437"));
  // Every islet found its place in the sea: clear of the shore and of the others.
  tk::GameObject* islets = game.rt->scene().Find(island + "/Content/Islets");
  tk::GameObject* shore = game.rt->scene().Find(island + "/Content/Shore");
  ASSERT_TRUE(islets && shore);
  const tk::Rect land = shore->GetComponent<tk::RectTransform>()->CanvasRect();
  std::vector<tk::Rect> placed;
  for (const auto& islet : islets->children()) {
    SCOPED_TRACE(islet->Path());
    ASSERT_TRUE(islet->activeSelf()) << "no place found";
    const tk::Rect r = islet->GetComponent<tk::RectTransform>()->CanvasRect();
    auto overlaps = [&r](const tk::Rect& o) {
      return r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h;
    };
    EXPECT_FALSE(overlaps(land)) << "an islet on the island";
    for (const tk::Rect& o : placed) EXPECT_FALSE(overlaps(o)) << "two islets on top of each other";
    placed.push_back(r);
  }
  EXPECT_EQ(placed.size(), 6u);
  EXPECT_FLOAT_EQ(islets->parent()->transform().localScale().x, 0.66f) << "the content is drawn at the zoom";
  Run("back\nwait 1.5\nexpect active /Main/UI/Home == true\n");
  EXPECT_FLOAT_EQ(islets->parent()->transform().localScale().x, 1) << "leaving build mode zooms back";
}

// An islet with no free place in ten tries hides; with room it takes a place clear of the land.
TEST(Island, HidesWithoutAFreePlaceAndKeepsClearOfTheLand) {
  tk::Scene scene;
  scene.MakeCurrent();
  tk::GameObject* sea = scene.CreateObject("Sea");
  sea->AddComponent<tk::RectTransform>()->sizeDelta = {1000, 1000};
  auto* land = scene.CreateObject("Land", sea)->AddComponent<tk::RectTransform>();
  land->sizeDelta = {1000, 1000};
  tk::GameObject* islet = scene.CreateObject("Islet", sea);
  islet->AddComponent<tk::RectTransform>()->sizeDelta = {100, 100};
  auto* isle = islet->AddComponent<Island>();
  isle->radius = 50;
  isle->keepClear = {land};
  EXPECT_FALSE(isle->Place());
  EXPECT_FALSE(islet->activeSelf());
  land->sizeDelta = {200, 1000};  // a strip of sea on each side
  bool found = false;
  for (int i = 0; i < 20 && !found; ++i) found = isle->Place();
  ASSERT_TRUE(found);
  EXPECT_TRUE(islet->activeSelf());
  EXPECT_GE(std::fabs(islet->GetComponent<tk::RectTransform>()->anchoredPosition.x), 150.0f);
}
