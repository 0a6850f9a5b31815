// The level 1 tutorial hand: it stays the first time (and marks the save), hides every later
// time, and is left alone in other levels.
#include <gtest/gtest.h>

#include "tests/battle/TestLevel.h"
#include "mechanics/pins/HanTutLevel1.h"
#include "platform/core/Scene.h"
#include "platform/save/PreferenceStore.h"
#include "state/PrefInfo.h"

namespace {
struct TutHand : ::testing::Test {
  std::unique_ptr<tk::PreferenceStore> store = tk::PreferenceStore::OpenInMemory();
  TestLevel testLevel;
  int& level = testLevel.level;
  void SetUp() override { tk::PreferenceStore::SetCurrent(store.get()); }
  void TearDown() override { tk::PreferenceStore::SetCurrent(nullptr); }
  // A fresh hand in a fresh scene after its first frame: whether it is still shown.
  bool HandStays() {
    tk::Scene scene;
    scene.MakeCurrent();
    testLevel.Open(scene);
    tk::GameObject* hand = scene.CreateObject("Hand");
    hand->AddComponent<HanTutLevel1>();
    scene.Tick(1 / 60.f);
    return hand->activeSelf();
  }
};
}  // namespace

TEST_F(TutHand, StaysTheFirstTimeOnlyAndOnlyInLevelOne) {
  level = 2;
  EXPECT_TRUE(HandStays());
  EXPECT_EQ(store->GetInt(PrefInfo::kFirstTutHand, 0), 0) << "other levels leave the key alone";
  level = 1;
  EXPECT_TRUE(HandStays());
  EXPECT_EQ(store->GetInt(PrefInfo::kFirstTutHand, 0), 1);
  EXPECT_FALSE(HandStays());
  EXPECT_FALSE(HandStays());
}

TEST(TutHandEvent, NamesTheVersionWithUnderscores) {
  EXPECT_EQ(HanTutLevel1::EventName("1.2.10"), "Tut_Level1_Version_1_2_10");
  EXPECT_EQ(HanTutLevel1::EventName("7"), "Tut_Level1_Version_7");
}
