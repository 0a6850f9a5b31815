// The heart display: lives never run out, so it shows the unlimited state or hides.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/save/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "state/HeartManager.h"
#include "ui/HeartIcon.h"

namespace {
struct HeartIconTest : ::testing::Test {
  std::unique_ptr<tk::PreferenceStore> store = tk::PreferenceStore::OpenInMemory();
  tk::Scene scene;
  // The preference store and the scene become current before the test body creates its icons.
  void SetUp() override {
    tk::PreferenceStore::SetCurrent(store.get());
    scene.MakeCurrent();
  }
  // The current store is a bare pointer to one the fixture owns, so it is cleared before the
  // fixture's members are destroyed.
  void TearDown() override { tk::PreferenceStore::SetCurrent(nullptr); }
};
}  // namespace

TEST_F(HeartIconTest, HiddenWhenSetSoElseUnlimited) {
  tk::GameObject* hidden = scene.CreateObject("Hidden");
  hidden->AddComponent<HeartIcon>()->willHideWhenUnlimited = true;
  tk::GameObject* shown = scene.CreateObject("Shown");
  // The object stays inactive while its text and unlimited icon are bound, so the icon has both by
  // the time it is switched on.
  shown->SetActive(false);
  auto* icon = shown->AddComponent<HeartIcon>();
  icon->timeText = shown->AddComponent<tk::Text>();
  icon->unlimitedIcon = scene.CreateObject("Unlimited", shown);
  shown->SetActive(true);
  scene.Tick(1 / 60.f);
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_TRUE(icon->isActive);
  EXPECT_EQ(icon->timeText->text, HeartIcon::kLivesText);
  EXPECT_TRUE(icon->unlimitedIcon->activeSelf());
  // Raising a time must leave the lives text as the first tick set it.
  HeartManager::onUpdateTime.Raise(125);
  EXPECT_EQ(icon->timeText->text, HeartIcon::kLivesText);  // five lives at most: no countdown
}
