// A route level scene: the crowd battle scene (tests/battle/CrowdScene.h) on a tap map, with the
// small route levels of tests/fixtures/routes/, recorded quick messages and hint steps.
#pragma once
#include "mechanics/levels/LevelScreens.h"
#include "mechanics/platforms/RouteLevelKind.h"
#include "mechanics/platforms/DirectionArrow.h"
#include "mechanics/platforms/Platform.h"
#include "mechanics/platforms/PlatformManager.h"
#include "mechanics/platforms/PlatformSelector.h"
#include "mechanics/platforms/RoadLiner.h"
#include "tests/battle/CrowdScene.h"

struct RouteScene : CrowdScene {
  std::vector<std::string> messages;  // quick message keys
  std::vector<int>& hintSteps = testLevel.hintSteps;
  std::vector<int>& sounds = testLevel.sounds;  // single effects by SFX id

  void SetUp() override {
    CrowdScene::SetUp();
    mapKind = &RouteLevelKind::Get();
    messages_ = LevelScreens::quickMessage.Connect([this](const std::string& key, bool) { messages.push_back(key); });
  }
  void TearDown() override {
    messages_.Disconnect();
    CrowdScene::TearDown();
  }
  // Adopts tests/fixtures/routes/<name>.json and lets platforms, crowds and roads set up.
  tk::GameObject* Route(const std::string& name) {
    std::ifstream in(std::string(TK_FIXTURES) + "/routes/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    auto tree = tk::SceneLoader::FromText(text.str(), "routes/" + name);
    EXPECT_TRUE(tree) << name << ": " << (tree ? "" : tree.error().ToString());
    if (!tree) return nullptr;
    tk::GameObject* root = scene.Adopt(std::move(*tree));
    gm = root->GetComponent<GroupManager>();
    Frames(6);
    return root;
  }
  // The route's platform manager, reached through its play as the game does (a scene without a
  // registry has its one manager).
  PlatformManager* Platforms() const { return gm ? PlatformManager::Of(*gm) : scene.FindFirst<PlatformManager>(); }
  Platform* At(const std::string& path) {
    tk::GameObject* o = scene.Find(path);
    EXPECT_TRUE(o) << path;
    return o ? o->GetComponent<Platform>() : nullptr;
  }
  bool ArrowShown(Platform* p, size_t i) { return p->stocks.at(i) && p->stocks[i]->gameObject()->activeSelf(); }
  void TapArrow(Platform* p, size_t i) { p->stocks.at(i)->Touch(); }
  void TapPlatform(Platform* p) { p->gameObject()->Find("Selector")->GetComponent<PlatformSelector>()->Touch(); }
  // Plays until `done` holds, at most `seconds`; false when it never did.
  template <class F>
  bool PlayUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      scene.Tick(1 / 60.f);
    }
    return done();
  }

 private:
  tk::Connection messages_;
};
