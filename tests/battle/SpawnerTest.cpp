// The spawner's pool: it fills gradually from its templates, hands out switched-off copies, grows
// when every copy is in use, and takes every copy back at once.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "battle/Spawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
// A spawner with a single template, so type 0 is the one valid type and any other index has no
// pool.
struct SpawnerPool : ::testing::Test {
  tk::Scene scene;
  Spawner* spawner = nullptr;
  void SetUp() override {
    scene.MakeCurrent();
    auto root = std::make_unique<tk::GameObject>("Spawner");
    auto arrow = std::make_unique<tk::GameObject>("ArrowTemplate");
    arrow->SetActive(false);
    tk::GameObject* templ = root->AdoptChild(std::move(arrow));
    spawner = root->AddComponent<Spawner>();
    // The template is listed before the scene adopts the root, so the spawner has it from its
    // first frame.
    spawner->templates = {tk::Ref<tk::GameObject>(templ)};
    scene.Adopt(std::move(root));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1 / 60.f);
  }
};
}  // namespace

TEST_F(SpawnerPool, FillsGraduallyThenGrowsWhenEveryArrowIsInUse) {
  Frames(8);  // 0.1 s: the filling starts
  ASSERT_EQ(spawner->stack.size(), 1u);
  EXPECT_LT(spawner->stack[0].size(), 10u) << "one copy every six frames";
  // Ten copies at one every six frames need about 60 frames, so 80 leave a margin.
  Frames(80);
  ASSERT_EQ(spawner->stack[0].size(), 10u);
  std::vector<tk::GameObject*> taken;
  for (int i = 0; i < 10; ++i) {
    tk::GameObject* a = spawner->Get(0);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->activeSelf()) << "handed out switched off";
    // Switching the arrow on is what marks it as taken. Left off, it would still count as free and
    // the next Get could hand it out again.
    a->SetActive(true);
    taken.push_back(a);
  }
  EXPECT_EQ(std::set<tk::GameObject*>(taken.begin(), taken.end()).size(), 10u) << "ten different arrows";
  tk::GameObject* eleventh = spawner->Get(0);
  ASSERT_TRUE(eleventh);
  EXPECT_EQ(spawner->stack[0].size(), 11u);
  // The position comes first and the type second. Get handed the arrows out in pool order, so
  // position 3 holds the fourth one taken.
  EXPECT_EQ(spawner->GetAt(3, 0), taken[3]);
  EXPECT_EQ(spawner->Get(5), nullptr) << "no such type";
  spawner->ClearAll();
  for (auto* a : taken) EXPECT_FALSE(a->activeSelf());
  // After ClearAll the first free copy is again the one at the front of the pool.
  EXPECT_EQ(spawner->Get(0), taken[0]) << "a returned arrow is handed out again";
}
