// A castle level scene: the crowd battle scene (tests/battle/CrowdScene.h) on the castle kind,
// with the small castle levels of tests/fixtures/castles/, recorded sounds and a camera rig
// that records its shakes.
#pragma once
#include "mechanics/castles/Castle.h"
#include "mechanics/castles/CastleLevelKind.h"
#include "mechanics/castles/CastleManager.h"
#include "mechanics/castles/Floor.h"
#include "mechanics/castles/Roof.h"
#include "presentation/camera/CameraShake.h"
#include "tests/battle/CrowdScene.h"

struct CastleScene : CrowdScene {
  std::vector<int>& sounds = testLevel.sounds;  // single effects by SFX id
  CameraShake* rig = nullptr;

  void SetUp() override {
    CrowdScene::SetUp();
    mapKind = &CastleLevelKind::Get();
    rig = scene.CreateObject("Rig")->AddComponent<CameraShake>();
  }
  void TearDown() override {
    CrowdScene::TearDown();
  }
  // Adopts tests/fixtures/castles/<name>.json and lets castles, floors and crowds set up.
  tk::GameObject* Castles(const std::string& name) {
    std::ifstream in(std::string(TK_FIXTURES) + "/castles/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    auto tree = tk::SceneLoader::FromText(text.str(), "castles/" + name);
    EXPECT_TRUE(tree) << name << ": " << (tree ? "" : tree.error().ToString());
    if (!tree) return nullptr;
    tk::GameObject* root = scene.Adopt(std::move(*tree));
    gm = root->GetComponent<GroupManager>();
    manager = root->GetComponentInChildren<CastleManager>();
    Frames(6);
    return root;
  }
  CastleManager* manager = nullptr;
  Castle* CastleAt(size_t i) { return manager->castles.at(i).get(); }
  Floor* FloorAt(size_t castle, size_t floor) { return CastleAt(castle)->floors.at(floor).get(); }
  CharacterGroup* Heroes() { return gm->heroGroup.get(); }
  // A press of `seconds` on `f`, as a finger would.
  void Press(Floor* f, float seconds = 0) {
    f->TouchDown();
    Seconds(seconds);
    f->TouchUp();
  }
  // Plays until input opens again or the level has an outcome; false when neither came in time.
  bool UntilInputOrEnd(float seconds = 12) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      if ((gm->canDrag && !AnyBusy()) || !outcomes.empty()) return true;
      scene.Tick(1 / 60.f);
    }
    return false;
  }
  bool AnyBusy() {
    for (auto& c : manager->castles)
      if (c && c->IsBusy()) return true;
    return manager->IsSliding();
  }
  tk::Vec2 Local(const tk::Component* c) { return c->transform().localPosition(); }

 private:
};
