// The entry figure code uses, and a generator loaded from a level file.
#include <gtest/gtest.h>

#include "NavGridFixture.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

using navtest::NavGrid;

namespace {
// These tests drive the static PlanPath call through the states it can meet: no generator, a live
// generator, a finder set as override, and a generator already destroyed. Two more tests build the
// generator in other ways, from level text and by hand with a layer name that does not exist. The
// generator and its finder are static, so each test that replaces a global hook puts the old value
// back before it ends.
struct FakeFinder : IPathFinder {
  int calls = 0;
  std::optional<std::vector<tk::Vec2>> FindPath(tk::Vec2 from, tk::Vec2 to, bool& isConnected,
                                                tk::GameObject*) override {
    ++calls;
    isConnected = true;
    return std::vector<tk::Vec2>{from, to};
  }
};

constexpr const char* kLevel = R"({
  "format": 1,
  "root": {"name": "Level", "children": [
    {"name": "Nav", "components": [{"type": "AINavMeshGenerator", "center": [0, 0], "size": [6, 6],
      "pointDistributionSize": 0.5, "updateInterval": 0.25, "obstacleLayers": ["NavWall"]}]},
    {"name": "Rock", "layer": "NavWall", "position": [0, 0],
     "components": [{"type": "BoxCollider2D", "size": [0.2, 0.2]}]}
  ]}
})";
}  // namespace

TEST_F(NavGrid, PlanPathUsesTheLiveGeneratorOrAnOverride) {
  bool connected = true;
  // The flag starts out true, so the check below proves that PlanPath writes it even when it
  // returns no path.
  EXPECT_FALSE(AINavMeshGenerator::PlanPath({0, 0}, {1, 1}, connected).has_value()) << "no generator";
  EXPECT_FALSE(connected);

  MakeGenerator({0, 0}, {6, 6});
  auto points = AINavMeshGenerator::PlanPath({-1, 0}, {1, 0}, connected);
  ASSERT_TRUE(points.has_value());
  EXPECT_TRUE(connected);
  EXPECT_EQ(points->front(), tk::Vec2(-1, 0));
  EXPECT_EQ(points->back(), tk::Vec2(1, 0));

  FakeFinder fake;
  AINavMeshGenerator::SetPathFinderOverride(&fake);
  // Both points lie outside the 6 by 6 grid, which reaches 3 from its centre, so this answer can
  // only be the fake's own two points.
  EXPECT_EQ(AINavMeshGenerator::PlanPath({5, 5}, {6, 6}, connected), (std::vector<tk::Vec2>{{5, 5}, {6, 6}}));
  EXPECT_EQ(fake.calls, 1);
  // The override is a plain pointer to a local, so it is cleared before the fake goes out of
  // scope.
  AINavMeshGenerator::SetPathFinderOverride(nullptr);

  tk::Component::Destroy(gen->gameObject());
  scene.ProcessDestroys();
  EXPECT_EQ(AINavMeshGenerator::instance, nullptr);
  EXPECT_EQ(AINavMeshGenerator::pathfinder, nullptr);
  EXPECT_FALSE(AINavMeshGenerator::PlanPath({-1, 0}, {1, 0}, connected).has_value());
}

TEST_F(NavGrid, GeneratorLoadsFromALevelFile) {
  // Layer names in files resolve through the loader's hook; the game wires it to the physics
  // layer table, a test does so itself.
  auto savedHook = tk::SceneLoader::layerByName;
  tk::SceneLoader::layerByName = [](std::string_view n) { return tk::Physics2D::Layers().IndexOf(n); };
  auto tree = tk::SceneLoader::FromText(kLevel, "Level.json");
  // Restored before the assertion, because a failed ASSERT leaves the test at once and later tests
  // would keep the replaced hook.
  tk::SceneLoader::layerByName = savedHook;
  ASSERT_TRUE(tree) << tree.error().message;
  scene.Adopt(std::move(*tree));
  scene.Tick(1 / 60.f);
  gen = AINavMeshGenerator::instance;
  ASSERT_NE(gen, nullptr);
  EXPECT_FLOAT_EQ(gen->updateInterval, 0.25f);
  EXPECT_EQ(gen->Grid().size(), 84u);
  EXPECT_EQ(gen->GetAvoidanceMasks(), tk::PhysicsLayers::Bit(layers.wall));
  ASSERT_NE(At({0, 0}), nullptr);
  // The 0.2 box sits on the origin, so the node there is blocked and remembers which object blocks
  // it.
  EXPECT_FALSE(At({0, 0})->valid);
  EXPECT_EQ(At({0, 0})->associatedObject.get(), scene.Find("/Level/Rock"));
  bool connected = false;
  auto points = AINavMeshGenerator::PlanPath({-1, 0}, {1, 0}, connected);
  ASSERT_TRUE(points.has_value());
  EXPECT_EQ(points->size(), 4u) << "round the rock";
}

TEST_F(NavGrid, UnknownLayerNamesAreLoggedAndLeftOut) {
  std::vector<std::string> logged;
  auto previous = tk::Log::SetSink([&](tk::LogLevel, std::string_view m, std::string_view t) {
    logged.push_back(std::string(m) + ": " + std::string(t));
  });
  auto* o = scene.CreateObject("Nav");
  gen = o->AddComponent<AINavMeshGenerator>();
  gen->size = {4, 4};
  // The unknown name comes first, so the mask check shows that the names after it are still read.
  gen->obstacleLayers = {"NoSuchLayer", "NavWall"};
  gen->GenerateNewGrid();
  // The sink writes to a local vector, so it is taken out before an assertion can end the test.
  tk::Log::SetSink(previous);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], "pathfinding: /Nav: obstacleLayers: unknown physics layer \"NoSuchLayer\"");
  EXPECT_EQ(gen->GetAvoidanceMasks(), tk::PhysicsLayers::Bit(layers.wall));
  EXPECT_EQ(gen->Grid().size(), 40u);
}
