// Every shipped figure decides its kind and side when it wakes, whatever its class's own Awake
// does, and the tools' reading of the unwoken file agrees with it.
#include <gtest/gtest.h>

#include "battle/Character.h"
#include "battle/FigureKind.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

namespace {

// One row gives the kind and side a prefab must wake with; the kind is also expected of the tree
// before it wakes.
struct FigureCase {
  const char* prefab;
  FigureKind kind;
  FigureSide side;
};

TEST(FigureKinds, EachShippedFigureWakesAsItsKindOnItsSide) {
  const FigureCase cases[] = {
      {"Hero", FigureKind::Hero, FigureSide::Heroes},
      {"HeroCreep", FigureKind::Hero, FigureSide::Heroes},
      {"Princess", FigureKind::Princess, FigureSide::Heroes},
      {"Enemy", FigureKind::Enemy, FigureSide::Enemies},
      {"EnemyArcher", FigureKind::Archer, FigureSide::Enemies},
      {"EnemyBoss", FigureKind::Boss, FigureSide::Enemies},
      {"Dragon", FigureKind::Dragon, FigureSide::Enemies},
      {"TreasureChest", FigureKind::Chest, FigureSide::Neutral},
      {"Shield", FigureKind::Shield, FigureSide::Neutral},
      {"Food", FigureKind::Food, FigureSide::Neutral},
  };
  tk::Scene scene;
  scene.MakeCurrent();
  // The scene is shared and no row removes its figure, so each check works on the object Adopt
  // returns, not on a search of the scene.
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(c.prefab);
    auto tree = tk::SceneLoader::Load(std::string("prefabs/figures/") + c.prefab);
    ASSERT_TRUE(tree) << tree.error().ToString();
    Character* unwoken = (*tree)->GetComponentInChildren<Character>(true);
    ASSERT_TRUE(unwoken);
    // This has to come before Adopt, which wakes the figure and takes the tree over by move, so
    // the loaded tree cannot be read afterwards.
    EXPECT_EQ(unwoken->AuthoredKind(), c.kind) << "as the tools read the file";
    Character* figure = scene.Adopt(std::move(*tree))->GetComponentInChildren<Character>(true);
    EXPECT_EQ(figure->kind, c.kind);
    // Only the woken figure's side is compared; the unwoken one is asked for its kind alone.
    EXPECT_EQ(figure->side, c.side);
  }
}

}  // namespace
