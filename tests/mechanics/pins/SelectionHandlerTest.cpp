// Tap targets: a touch on the right answer counts on the selected level map, a wrong one loses;
// with no level map selected nothing happens.
#include <gtest/gtest.h>

#include "flow/LevelManager.h"
#include "mechanics/levels/LevelMap.h"
#include "mechanics/pins/SelectionHandler.h"
#include "platform/core/Scene.h"

namespace {
class AnswerMap : public LevelMap {
  TK_COMPONENT(AnswerMap, LevelMap)
 public:
  int checks = 0, losses = 0;
  void Check() override { ++checks; }
  void Lose() override { ++losses; }
};
TK_REGISTER_COMPONENT(AnswerMap) {}
}  // namespace

TEST(SelectionHandler, RightAnswersCountAndWrongOnesLose) {
  tk::Scene scene;
  scene.MakeCurrent();
  auto* manager = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
  auto* right = scene.CreateObject("Right")->AddComponent<SelectionHandler>();
  right->isCorrect = true;
  auto* wrong = scene.CreateObject("Wrong")->AddComponent<SelectionHandler>();
  scene.Tick(1 / 60.f);
  ASSERT_EQ(LevelManager::Instance, manager);
  right->OnPointerDown({});  // no map selected: nothing to tell
  auto* map = scene.CreateObject("Map")->AddComponent<AnswerMap>();
  manager->selectedLevelMap = map;
  right->OnPointerDown({});
  right->OnPointerDown({});
  wrong->OnPointerDown({});
  EXPECT_EQ(map->checks, 2);
  EXPECT_EQ(map->losses, 1);
}
