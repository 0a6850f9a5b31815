// A battle scene for figure tests: physics, an in-memory preference store, recorded effects and
// sounds, and figures loaded from their prefabs under crowds.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/battle/TestLevel.h"
#include "battle/BattleFx.h"
#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/save/PreferenceStore.h"

struct FigureScene : ::testing::Test {
  TestLevel testLevel;  // first: it outlives the scene's teardown
  tk::Scene scene;
  tk::PhysicsSystem physics{scene};
  std::unique_ptr<tk::PreferenceStore> store = tk::PreferenceStore::OpenInMemory();
  std::vector<int> effects;
  std::vector<std::string> clips;
  int& level = testLevel.level;
  const LevelKind*& mapKind = testLevel.kind;

  void SetUp() override {
    scene.MakeCurrent();
    tk::PreferenceStore::SetCurrent(store.get());
    tk::Random::Global().Seed(7);
    savedEffect_ = BattleFx::playEffect;
    savedClip_ = BattleFx::playClip;
    BattleFx::playEffect = [this](int type, tk::Vec2) { effects.push_back(type); };
    BattleFx::playClip = [this](const std::string& c, float, float) { clips.push_back(c); };
    testLevel.Open(scene);
  }
  void TearDown() override {
    BattleFx::playEffect = savedEffect_;
    BattleFx::playClip = savedClip_;
    tk::PreferenceStore::SetCurrent(nullptr);
  }

  // A crowd object at the scene root.
  CharacterGroup* Group(const std::string& name, int amount = 10) {
    auto* o = scene.CreateObject(name);
    auto* g = o->AddComponent<CharacterGroup>();
    g->amount = amount;
    return g;
  }
  // A figure from prefabs/figures/<kind>, under `group` (or loose at the root), at `at`.
  template <class T = Character>
  T* Figure(const std::string& kind, CharacterGroup* group = nullptr, tk::Vec2 at = {}) {
    auto tree = tk::SceneLoader::Load("prefabs/figures/" + kind);
    EXPECT_TRUE(tree) << kind << ": " << (tree ? "" : tree.error().message);
    if (!tree) return nullptr;
    (*tree)->transform().SetLocalPosition(at);
    tk::GameObject* o = scene.Adopt(std::move(*tree), group ? group->gameObject() : nullptr);
    if (group) group->characters.emplace_back(o->GetComponent<Character>());
    return o->GetComponent<T>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1 / 60.f);
  }
  // Runs the frames up to and including the figure's start-up.
  void Started() { Frames(3); }

 private:
  std::function<void(int, tk::Vec2)> savedEffect_;
  std::function<void(const std::string&, float, float)> savedClip_;
};
