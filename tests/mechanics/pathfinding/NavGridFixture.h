// A small level for path finding tests: a scene with physics, a generator over a rectangle, and
// helpers to put walls (obstacles) and terrain boxes on named layers.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mechanics/pathfinding/AINavMeshGenerator.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"

namespace navtest {

// The index of the layer with this name, naming a free layer first when there is none.
inline int LayerNamed(const std::string& name) {
  auto& layers = tk::Physics2D::Layers();
  if (auto i = layers.IndexOf(name)) return *i;
  for (int i = 1; i < tk::PhysicsLayers::kCount; ++i)
    if (layers.Name(i).empty() && layers.SetName(i, name)) return i;
  ADD_FAILURE() << "no free physics layer for " << name;
  return 0;
}

struct LayerNames {
  int wall = LayerNamed("NavWall");
  int terrain = LayerNamed("NavTerrain");
};

struct NavGrid : ::testing::Test {
  LayerNames layers;  // named before the physics system copies the layer table
  tk::Scene scene;
  tk::PhysicsSystem physics{scene};
  AINavMeshGenerator* gen = nullptr;

  void SetUp() override { scene.MakeCurrent(); }

  // A generator over the rectangle; its grid is generated at once (Start regenerates it on the
  // first frame, with the same result).
  AINavMeshGenerator* MakeGenerator(tk::Vec2 center, tk::Vec2 size, float p = 0.5f) {
    auto* o = scene.CreateObject("Nav");
    gen = o->AddComponent<AINavMeshGenerator>();
    gen->center = center;
    gen->size = size;
    gen->pointDistributionSize = p;
    gen->obstacleLayers = {"NavWall"};
    gen->destroyNodeLayers = {"NavTerrain"};
    gen->GenerateNewGrid();
    return gen;
  }

  tk::GameObject* Box(const char* name, tk::Vec2 at, tk::Vec2 size, int layer) {
    auto* o = scene.CreateObject(name);
    o->layer = layer;
    o->transform().SetLocalPosition(at);
    auto* box = o->AddComponent<tk::BoxCollider2D>();
    box->size = size;
    box->Refresh();
    return o;
  }
  tk::GameObject* Wall(tk::Vec2 at, tk::Vec2 size, const char* name = "Wall") { return Box(name, at, size, layers.wall); }
  tk::GameObject* Terrain(tk::Vec2 at, tk::Vec2 size) { return Box("Terrain", at, size, layers.terrain); }

  // The node at exactly this position, or null.
  Node* At(tk::Vec2 p) {
    for (auto& n : gen->Grid())
      if (tk::Vec2::Distance(n->position, p) < 1e-4f) return n.get();
    return nullptr;
  }
  int IndexOf(const Node* node) {
    auto& g = gen->Grid();
    for (size_t i = 0; i < g.size(); ++i)
      if (g[i].get() == node) return int(i);
    return -1;
  }
  std::vector<tk::Vec2> Path(tk::Vec2 from, tk::Vec2 to, bool& connected, tk::GameObject* obj = nullptr) {
    auto r = AINavMeshGenerator::pathfinder->FindPath(from, to, connected, obj);
    return r ? *r : std::vector<tk::Vec2>{};
  }
};

}  // namespace navtest
