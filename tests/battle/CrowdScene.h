// A crowd battle scene: physics, the registry, a straight-line path planner (every point is
// reachable), recorded outcomes, sounds and effects, and crowds loaded from their prefabs or
// from the small levels of tests/fixtures/battle/.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/battle/TestLevel.h"
#include "battle/BattleFx.h"
#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "battle/IPathPlanner.h"
#include "battle/DamagePopUpText.h"
#include "battle/NumberInfo.h"
#include "flow/LevelManager.h"
#include "mechanics/levels/LevelMap.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/save/PreferenceStore.h"

// Every point is reachable along a straight line, except targets inside `blocked` circles.
struct StraightPlanner : IPathPlanner {
  std::vector<std::pair<tk::Vec2, float>> blocked;
  int refreshes = 0;
  void Refresh() override { ++refreshes; }
  std::vector<tk::Vec2> FindPath(tk::Vec2 from, tk::Vec2 to, bool& found) override {
    found = true;
    for (auto& [c, r] : blocked)
      if ((to - c).Length() < r) found = false;
    return {from, to};
  }
};

struct CrowdScene : ::testing::Test {
  TestLevel testLevel;  // first: it outlives the scene's teardown
  tk::Scene scene;
  tk::PhysicsSystem physics{scene};
  std::unique_ptr<tk::PreferenceStore> store = tk::PreferenceStore::OpenInMemory();
  StraightPlanner planner;
  GroupManager* gm = nullptr;
  std::vector<std::string>& outcomes = testLevel.outcomes;  // "win" / "lose" in report order
  std::vector<int> randomSounds;
  std::vector<int> effects;
  const LevelKind*& mapKind = testLevel.kind;     // pin levels unless a test says otherwise
  LevelContext::Flags& levelKind = testLevel.flags;

  void SetUp() override {
    scene.MakeCurrent();
    tk::PreferenceStore::SetCurrent(store.get());
    tk::Random::Global().Seed(7);
    savedEffect_ = BattleFx::playEffect;
    BattleFx::playEffect = [this](int type, tk::Vec2) { effects.push_back(type); };
    savedClip_ = BattleFx::playClip;
    savedLevelUp_ = BattleFx::playLevelUp;
    BattleFx::playClip = nullptr;
    BattleFx::playLevelUp = nullptr;
    savedRandom_ = BattleFx::playRandomSfx;
    BattleFx::playRandomSfx = [this](const tk::Component&, int kind) { randomSounds.push_back(kind); };
    testLevel.Open(scene)->SetPlanner(&planner);
  }
  void TearDown() override {
    BattleFx::playEffect = savedEffect_;
    BattleFx::playRandomSfx = savedRandom_;
    BattleFx::playClip = savedClip_;
    BattleFx::playLevelUp = savedLevelUp_;
    tk::PreferenceStore::SetCurrent(nullptr);
  }

  // A registry at the scene root (fixture levels carry their own).
  GroupManager* Registry() {
    gm = scene.CreateObject("Registry")->AddComponent<GroupManager>();
    return gm;
  }
  // A crowd from prefabs/groups/<kind> at `at`, with `amount` when given.
  CharacterGroup* Crowd(const std::string& kind, tk::Vec2 at, int amount = -1000) {
    auto tree = tk::SceneLoader::Load("prefabs/groups/" + kind);
    EXPECT_TRUE(tree) << kind << ": " << (tree ? "" : tree.error().ToString());
    if (!tree) return nullptr;
    (*tree)->transform().SetLocalPosition(at);
    auto* g = scene.Adopt(std::move(*tree))->GetComponent<CharacterGroup>();
    if (amount != -1000) g->amount = amount;
    return g;
  }
  // Adopts the fixture level tests/fixtures/battle/<name>.json; its registry becomes gm.
  tk::GameObject* Level(const std::string& name) {
    std::ifstream in(std::string(TK_FIXTURES) + "/battle/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    auto tree = tk::SceneLoader::FromText(text.str(), "battle/" + name);
    EXPECT_TRUE(tree) << name << ": " << (tree ? "" : tree.error().ToString());
    if (!tree) return nullptr;
    tk::GameObject* root = scene.Adopt(std::move(*tree));
    gm = root->GetComponent<GroupManager>();
    return root;
  }
  CharacterGroup* Group(const std::string& path) {
    tk::GameObject* o = scene.Find(path);
    EXPECT_TRUE(o) << path;
    return o ? o->GetComponent<CharacterGroup>() : nullptr;
  }
  std::string Badge(CharacterGroup* g) { return g->numberInfo && g->numberInfo->numberText ? g->numberInfo->numberText->text : "?"; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1 / 60.f);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // Figures and crowds set up (crowds one frame after start, figures two).
  void Settle() { Frames(4); }

 private:
  std::function<void(const tk::Component&, int)> savedRandom_;
  std::function<void(int, tk::Vec2)> savedEffect_;
  std::function<void(const std::string&, float, float)> savedClip_;
  std::function<void()> savedLevelUp_;
};
