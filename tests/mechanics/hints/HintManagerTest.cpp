// Hints on route levels: the numbered bubbles of a record, once per attempt; recording a played
// route into the hint list; the list's replace-in-place rule and its bad data.
#include "mechanics/platforms/TapLevelMap.h"
#include "mechanics/hints/HintLine.h"
#include "mechanics/hints/HintList.h"
#include "mechanics/hints/HintManager.h"
#include "state/PrefInfo.h"
#include "tests/mechanics/platforms/RouteScene.h"

namespace {

// Six platforms in a row without links, ids 0..5, under a route map selected by the catalogue.
constexpr const char* kSixStops = R"({"format": 1, "root": {"name": "SixStops",
  "components": [{"type": "GroupManager"}],
  "children": [{"name": "Platforms", "components": [{"type": "PlatformManager"}], "children": [
    {"prefab": "prefabs/platforms/Platform", "name": "P0", "position": [-2, 0]},
    {"prefab": "prefabs/platforms/Platform", "name": "P1", "position": [-1.2, 0]},
    {"prefab": "prefabs/platforms/Platform", "name": "P2", "position": [-0.4, 0]},
    {"prefab": "prefabs/platforms/Platform", "name": "P3", "position": [0.4, 0]},
    {"prefab": "prefabs/platforms/Platform", "name": "P4", "position": [1.2, 0]},
    {"prefab": "prefabs/platforms/Platform", "name": "P5", "position": [2, 0]}]}]}})";

struct HintScene : RouteScene {
  HintManager* hints = nullptr;
  TapLevelMap* map = nullptr;

  void SetUp() override {
    RouteScene::SetUp();
    auto* levels = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
    map = scene.CreateObject("Map")->AddComponent<TapLevelMap>();
    levels->selectedLevelMap = map;
    hints = scene.CreateObject("HintManager")->AddComponent<HintManager>();
    testLevel.context->SetHintSteps(hints, hints);  // taps go to the hint manager, as in the game
  }
  tk::GameObject* SixStops() {
    auto tree = tk::SceneLoader::FromText(kSixStops, "SixStops");
    EXPECT_TRUE(tree) << (tree ? "" : tree.error().ToString());
    if (!tree) return nullptr;
    tk::GameObject* root = scene.Adopt(std::move(*tree));
    Frames(6);
    return root;
  }
  Platform* Stop(int id) { return Platforms()->platforms.at(static_cast<size_t>(id)).get(); }
  bool Bubble(int id) { return Stop(id)->hintObj->activeSelf(); }
};

TEST_F(HintScene, RouteHintNumbersThePlatformsInTurn) {
  ASSERT_TRUE(SixStops());
  hints->SetUpHint({7, {3, 5, 3}, GameMode::Dungeon});
  hints->ShowHint(7, GameMode::Dungeon);
  EXPECT_TRUE(map->isHintShown);

  Seconds(0.32f);
  EXPECT_FALSE(Bubble(3));
  Seconds(0.05f);  // 0.37 s: step 1 popped up
  EXPECT_TRUE(Bubble(3));
  EXPECT_EQ(Stop(3)->hintText->text, "1");
  EXPECT_EQ(Stop(3)->queueHintIndex, 3);  // the second visit waits behind the first
  Seconds(0.25f);                          // 0.62 s
  EXPECT_FALSE(Bubble(5));
  Seconds(0.05f);  // 0.67 s
  EXPECT_TRUE(Bubble(5));
  EXPECT_EQ(Stop(5)->hintText->text, "2");
  Seconds(1);
  for (int id : {0, 1, 2, 4}) EXPECT_FALSE(Bubble(id)) << id;
  EXPECT_EQ(Stop(3)->hintText->text, "1");  // the queued 3 shows on the heroes' first arrival
}

TEST_F(HintScene, HintShowsNothingWithoutRecordOrASecondTime) {
  ASSERT_TRUE(SixStops());
  hints->ShowHint(99, GameMode::Dungeon);  // no record for level 99
  Seconds(2);
  for (int id = 0; id < 6; ++id) EXPECT_FALSE(Bubble(id)) << id;

  map->isHintShown = false;  // a new attempt
  hints->SetUpHint({99, {1, 4}, GameMode::Dungeon});
  hints->ShowHint(99, GameMode::Dungeon);
  hints->ShowHint(99, GameMode::Dungeon);  // same attempt: nothing more
  Seconds(1);
  EXPECT_EQ(Stop(1)->currentHintIndex, 1);
  EXPECT_EQ(Stop(1)->queueHintIndex, -1);
  EXPECT_EQ(Stop(4)->currentHintIndex, 2);
  EXPECT_EQ(Stop(4)->queueHintIndex, -1);

  // A record naming a platform the level lacks numbers the others and skips it.
  map->isHintShown = false;
  hints->SetUpHint({9, {0, 12}, GameMode::Dungeon});
  hints->ShowHint(9, GameMode::Dungeon);
  Seconds(1);
  EXPECT_TRUE(Bubble(0));
}

TEST_F(HintScene, HintOnAnotherLevelKindDoesNothing) {
  ASSERT_TRUE(SixStops());
  auto* normal = scene.CreateObject("Pins")->AddComponent<NormalLevelMap>();
  LevelManager::Instance->selectedLevelMap = normal;
  hints->SetUpHint({7, {3}});
  hints->ShowHint(7, GameMode::Block);
  Seconds(1);
  EXPECT_FALSE(Bubble(3));
  EXPECT_FALSE(normal->isHintShown);
}

TEST_F(HintScene, RecordingWritesTheTappedPlatformsOnFinishOnlyWhenOn) {
  // Level 4 has an older record; the heroes take Near (id 1), then Far (id 2).
  for (bool recording : {false, true}) {
    SCOPED_TRACE(recording ? "recording" : "playing");
    tk::GameObject* root = Route("ThreeStops");
    ASSERT_TRUE(root);
    hints->hintList.data.clear();
    hints->SetUpHint({4, {0, 2}});
    hints->SetMakingHint(recording);
    hints->Clear();
    hints->RegisterNewHint(4);
    TapPlatform(At("/ThreeStops/Platforms/Near"));
    ASSERT_TRUE(PlayUntil([&] { return PlatformManager::InputOpen(*gm) && !gm->isMoving(); }, 8));
    TapPlatform(At("/ThreeStops/Platforms/Far"));
    Seconds(0.5f);
    hints->FinalizeHint();
    ASSERT_EQ(hints->hintList.data.size(), 1u);  // replaced, never added
    EXPECT_EQ(hints->GetHintSteps(4), recording ? (std::vector<int>{1, 2}) : (std::vector<int>{0, 2}));
    EXPECT_EQ(hints->tempSteps.size(), recording ? 2u : 0u);
    tk::Component::Destroy(root);
    Frames(2);
  }
  // The dumped list reads back as the same records.
  HintList back;
  EXPECT_TRUE(back.Parse(hints->HintListJson(), "dump").empty());
  ASSERT_TRUE(back.Get(4, GameMode::Block));
  EXPECT_EQ(back.Get(4, GameMode::Block)->steps, (std::vector<int>{1, 2}));
}

TEST_F(HintScene, BalanceIsSavedAndReadAtStart) {
  hints->AddHint(3);
  hints->AddHint(-1);
  EXPECT_EQ(hints->GetTotalHint(), PrefInfo::GetHint());
  const int saved = PrefInfo::GetHint();
  tk::Component::Destroy(hints->gameObject());
  Frames(1);
  EXPECT_EQ(HintManager::Instance, nullptr);
  auto* again = scene.CreateObject("HintManager2")->AddComponent<HintManager>();
  EXPECT_EQ(again->GetTotalHint(), saved);
}

TEST(HintList, ReplacingARecordKeepsOrderAndLength) {
  HintList list;
  list.AddHint({3, {1}});
  list.AddHint({5, {2}});
  list.AddHint({9, {0}});
  list.AddHint({5, {4, 4}});
  ASSERT_EQ(list.data.size(), 3u);
  EXPECT_EQ(list.data[0].level, 3);
  EXPECT_EQ(list.data[1].level, 5);
  EXPECT_EQ(list.data[1].steps, (std::vector<int>{4, 4}));
  EXPECT_EQ(list.data[2].level, 9);
  EXPECT_EQ(list.Get(6, GameMode::Block), nullptr);
  EXPECT_FALSE(list.data[1].GetStep(2));
  EXPECT_EQ(*list.data[1].GetStep(1), 4);
}

TEST(HintList, BadRecordsAreNamedAndLeftOut) {
  struct Case {
    const char* text;
    const char* field;  // of the first error
    size_t kept;
  };
  const Case cases[] = {
      {"[1, 2]", "", 0},
      {R"({"hints": []})", "data", 0},
      {R"({"data": [{"level": 2, "steps": [1]}, {"level": "x", "steps": []}]})", "data[1].level", 1},
      {R"({"data": [{"level": 2}, {"level": 3, "steps": [0]}]})", "data[0].steps", 1},
      {R"({"data": [{"level": 2, "steps": [0, -1]}]})", "data[0].steps[1]", 0},
      {R"({"data": [{"level": 2, "mode": "Castle", "steps": [0]}, {"level": 2, "steps": [1]}]})", "data[0].mode", 1},
  };
  for (const Case& c : cases) {
    HintList list;
    auto errors = list.Parse(c.text, "data/HintList.json");
    ASSERT_FALSE(errors.empty()) << c.text;
    EXPECT_EQ(errors[0].file, "data/HintList.json") << c.text;
    EXPECT_EQ(errors[0].field, c.field) << c.text;
    EXPECT_EQ(list.data.size(), c.kept) << c.text;
  }
  HintList shipped;
  EXPECT_TRUE(shipped.Load().empty());  // the shipped asset reads cleanly
}

TEST(HintList, RecordsBelongToTheLevelOfOneMode) {
  // Block level 16 and Dungeon level 16 are different levels; a record without a mode is Block's.
  HintList list;
  ASSERT_TRUE(list.Parse(R"({"data": [{"level": 16, "mode": "Dungeon", "steps": [3]}, {"level": 16, "steps": [1, 2]}]})",
                         "data/HintList.json").empty());
  ASSERT_TRUE(list.Get(16, GameMode::Dungeon) && list.Get(16, GameMode::Block));
  EXPECT_EQ(list.Get(16, GameMode::Dungeon)->steps, (std::vector<int>{3}));
  EXPECT_EQ(list.Get(16, GameMode::Block)->steps, (std::vector<int>{1, 2}));
  EXPECT_EQ(list.Get(16, GameMode::Tower), nullptr);
  list.AddHint({16, {9}, GameMode::Dungeon});  // replaces Dungeon's only
  EXPECT_EQ(list.data.size(), 2u);
  EXPECT_EQ(list.Get(16, GameMode::Block)->steps, (std::vector<int>{1, 2}));
  HintList back;  // written back with the mode where it is not the main one
  ASSERT_TRUE(back.Parse(list.ToJson().dump(), "dump").empty());
  EXPECT_EQ(back.Get(16, GameMode::Dungeon)->steps, (std::vector<int>{9}));
}

TEST(HintLineTest, ColoursRunBackAndForthAlongTheLine) {
  tk::Scene scene;
  scene.MakeCurrent();
  tk::GameObject* o = scene.CreateObject("Line");
  auto* line = o->AddComponent<tk::LineRenderer>();
  line->startColor = {1, 0, 0, 1};
  line->endColor = {0, 0, 1, 1};
  auto* hint = o->AddComponent<HintLine>();
  hint->m = {0.25f, 0};
  scene.Tick(1 / 60.f);  // Start, then the first step: phase 0.5
  EXPECT_NEAR(line->startColor.r, 0.5f, 1e-4f);
  scene.Tick(1 / 60.f);  // phase 1: the colours swapped
  EXPECT_NEAR(line->startColor.b, 1.0f, 1e-4f);
  EXPECT_NEAR(line->endColor.r, 1.0f, 1e-4f);
  scene.Tick(1 / 60.f);
  scene.Tick(1 / 60.f);  // a whole period: back to the authored colours
  EXPECT_NEAR(line->startColor.r, 1.0f, 1e-4f);
  EXPECT_NEAR(line->endColor.b, 1.0f, 1e-4f);
}

}  // namespace
