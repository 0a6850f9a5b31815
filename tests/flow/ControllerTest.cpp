// The application root: unlock tables, the one-time grants, play requests, text materials.
#include "tests/flow/FlowTestScene.h"

#include "platform/core/Scene.h"

namespace {

// A stored next block level, the mode asked about, and the number of levels that should be open in
// it.
struct MaxLevelCase { int nextBlock; GameMode mode; int open; };

class ControllerMaxLevel : public ::testing::TestWithParam<MaxLevelCase> {};

// The unlock steps lie six block levels apart, from 12 at index 0 to 54 at index 7. A step counts
// once the next level is beyond it: 12 opens nothing, 13 opens 5 and 19 opens 10. At 100 all eight
// steps are passed, which gives 8 × 5 = 40.
TEST_P(ControllerMaxLevel, OpensFiveLevelsPerUnlockStepPassed) {
  auto store = tk::PreferenceStore::OpenInMemory();
  tk::PreferenceStore::SetCurrent(store.get());
  PrefInfo::SetTotalUnlockedLevel(GetParam().nextBlock, GameMode::Block);
  EXPECT_EQ(Controller::GetMaxLevel(GetParam().mode), GetParam().open);
  // The current store is a bare pointer to the local one, so it is cleared before the local store
  // is freed.
  tk::PreferenceStore::SetCurrent(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, ControllerMaxLevel,
                         ::testing::Values(MaxLevelCase{12, GameMode::Dungeon, 0}, MaxLevelCase{13, GameMode::Dungeon, 5},
                                           MaxLevelCase{19, GameMode::Dungeon, 10}, MaxLevelCase{100, GameMode::Dungeon, 40},
                                           MaxLevelCase{100, GameMode::Dig, 0}, MaxLevelCase{100, GameMode::Tower, 0},
                                           MaxLevelCase{100, GameMode::Goblin, 0}));

TEST(ControllerTables, UnlockStepsOfRowZero) {
  struct { int level; int result; int index; bool isFirst; } cases[] = {{12, 0, 0, true}, {18, 0, 1, false}, {54, 0, 7, false}, {13, -1, -1, false}};
  for (auto& c : cases) {
    // Both outputs start with wrong values, so the checks pass only if the call writes them, even
    // when the level is no unlock step and the result is -1.
    bool isFirst = !c.isFirst;
    int index = 99;
    EXPECT_EQ(Controller::IsAtUnlockLevel(c.level, isFirst, index), c.result) << c.level;
    EXPECT_EQ(index, c.index) << c.level;
    EXPECT_EQ(isFirst, c.isFirst) << c.level;
  }
}

TEST(ControllerTables, MaxNormalLevelIsWonBlockLevelsCapped) {
  auto store = tk::PreferenceStore::OpenInMemory();
  tk::PreferenceStore::SetCurrent(store.get());
  EXPECT_EQ(Controller::GetMaxNormalLevel(), 0);
  PrefInfo::SetTotalUnlockedLevel(400, GameMode::Block);
  // A next level of 400 would mean 399 won levels; the count stops at 274.
  EXPECT_EQ(Controller::GetMaxNormalLevel(), 274);
  tk::PreferenceStore::SetCurrent(nullptr);
}

struct ControllerScene : FlowTestScene {
  // Creates the root switched off, because its start-up work runs on activation and must find
  // testLevel and loadingObj already set.
  Controller* AddRoot(bool testLevel = false, tk::GameObject* loading = nullptr) {
    tk::GameObject* o = scene->CreateObject("Controller");
    o->SetActive(false);
    auto* c = o->AddComponent<Controller>();
    c->testLevel = testLevel;
    c->loadingObj = loading;
    o->SetActive(true);
    return c;
  }
};

TEST_F(ControllerScene, GemGrantRunsOnceAtRootCreation) {
  AddRoot();
  EXPECT_EQ(PrefInfo::GetGem(), 0);
  // The mark is written even when the grant is worth nothing, which is why the progress made later
  // earns no gems.
  EXPECT_EQ(store->GetInt("GemCheck", 0), 1);
  // A later start with progress grants nothing more.
  PrefInfo::SetTotalUnlockedLevel(9, GameMode::Block);
  // A restart of the game: the scene goes but the preference store stays. The fixture's pointers
  // into the old scene, such as gc and home, must not be used after this.
  scene.reset();
  scene = std::make_unique<tk::Scene>();
  scene->MakeCurrent();
  AddRoot();
  EXPECT_EQ(PrefInfo::GetGem(), 0);
}

TEST_F(ControllerScene, GemGrantGivesOneGemPerWonBlockLevel) {
  // The stored number is the next level to play, so 8 means seven levels won and seven gems.
  PrefInfo::SetTotalUnlockedLevel(8, GameMode::Block);
  AddRoot();
  EXPECT_EQ(PrefInfo::GetGem(), 7);
}

TEST_F(ControllerScene, DeveloperTestGrant) {
  AddRoot(true);
  EXPECT_EQ(store->GetInt("TESTTESTLEVEL", 0), 1);
  EXPECT_EQ(PrefInfo::GetCoin(), 999999);
  EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 119);
}

TEST_F(ControllerScene, DelayedSetUpOpensHomeAfterStartUp) {
  tk::GameObject* loading = scene->CreateObject("Loading");
  loading->SetActive(false);
  // Set by hand as a probe: the latch drops when the home set-up runs, which shows the moment it
  // happens.
  gc->isLevelDone = true;
  AddRoot(false, loading);
  EXPECT_TRUE(loading->activeSelf());
  Seconds(1.5f);
  EXPECT_TRUE(gc->isLevelDone);
  EXPECT_TRUE(loading->activeSelf());
  Seconds(0.1f);
  EXPECT_FALSE(gc->isLevelDone);  // SetUpHome ran after the 1.5 s wait
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(Controller::MODE_NAMES[1], "Common/Mode1");
}

TEST_F(ControllerScene, ALevelStartedDuringStartUpIsNotCoveredByHome) {
  auto* menu = scene->CreateObject("Menu")->AddComponent<MenuController>();
  menu->home = home;
  Controller* root = AddRoot();
  // The level is requested 0.2 s in, while the 1.5 s start-up wait is still running. The two
  // seconds after it carry the scene well past the point where home would have opened.
  Seconds(0.2f);
  root->PlayChallenge(1, GameMode::Block);
  Seconds(2.0f);
  ASSERT_NE(Map(), nullptr);
  EXPECT_FALSE(home->gameObject()->activeSelf()) << "the start-up sequence opened home over the level";
}

TEST_F(ControllerScene, PlayChallengeBeyondTheCountStartsNothing) {
  Controller* root = AddRoot();
  // Raised by hand so that the refusal can be seen: a request for a level that does not exist puts
  // the flag back to false.
  home->isStarted = true;
  root->PlayChallenge(71, GameMode::Dungeon);
  Seconds(1.0f);
  EXPECT_FALSE(home->isStarted);
  EXPECT_EQ(Map(), nullptr);
  EXPECT_EQ(gc->currentLevel, 0);
}

TEST_F(ControllerScene, PlayChallengeSetsTheLevelUpAfterTheOpenDelay) {
  Controller* root = AddRoot();
  root->PlayChallenge(1, GameMode::Block);
  EXPECT_TRUE(home->isStarted);
  Seconds(0.5f);
  EXPECT_EQ(Map(), nullptr);
  // The map is absent at 0.5 s and present at 0.7 s, so the open delay ends between the two.
  Seconds(0.2f);
  ASSERT_NE(Map(), nullptr);
  EXPECT_EQ(Map()->gameObject()->name, "Level 1");
}

TEST_F(ControllerScene, QuickSkipOnlyWithBothDeveloperSwitches) {
  Controller* root = AddRoot();
  Play(1);
  root->QuickSkip();
  Frame();
  EXPECT_EQ(gc->currentLevel, 1);
  root->testLevel = root->isTest = true;
  root->QuickSkip();
  Frame();
  EXPECT_EQ(gc->currentLevel, 2);
}

TEST_F(ControllerScene, MaterialOfTheCurrentLanguage) {
  Controller* root = AddRoot();
  root->enMats = {"EnTitle", "EnBody"};
  root->koMats = {"KoTitle", "KoBody"};
  root->viMats = {"ViTitle", "ViBody"};
  // A material is found by its place in another language's list and swapped for the one in the
  // same place: EnBody is second, so Korean gives KoBody. The fallback comes back when the name
  // already belongs to the chosen language, is in no list, or the language has no list.
  struct { const char* lang; const char* current; const char* expected; } cases[] = {
      {"kr", "EnBody", "KoBody"}, {"kr", "ViTitle", "KoTitle"}, {"en", "KoBody", "EnBody"}, {"vi", "EnTitle", "ViTitle"},
      {"en", "EnBody", "Default"}, {"kr", "Other", "Default"}, {"fr", "EnBody", "Default"}};
  for (auto& c : cases) {
    store->SetString("Language", c.lang);
    EXPECT_EQ(root->GetMaterial(c.current, "Default"), c.expected) << c.lang << " " << c.current;
  }
}

}  // namespace
