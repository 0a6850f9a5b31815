// TestLevel: the level of a battle test scene. It opens a scene-wide level context ("Level") that
// serves the loose crowds and figures of the scene, and hosts it: a settable kind of level,
// level number and flags, the outcome reports recorded in order ("win" / "lose"), a heads-up
// panel that records the duel's health bars, and the play's sounds and hint steps, recorded.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "battle/LevelContext.h"
#include "mechanics/pins/PinLevelKind.h"
#include "platform/core/Scene.h"

struct TestLevel : LevelContext::Host, LevelContext::HeadsUp, LevelContext::Sounds, LevelContext::HintSteps {
  const LevelKind* kind = &PinLevelKind::Get();
  int level = 1;
  LevelContext::Flags flags{};
  std::vector<std::string> outcomes;
  std::function<void()> onWin, onLoss;  // extra listeners, after the record
  bool blockMode = true;
  bool canDrawPin = true;
  tk::Ref<LevelContext> context;
  // The duel's health bars as last set: index -> {hp, total}; hidden clears them.
  std::vector<std::pair<int, std::pair<float, float>>> bars;
  int barsHidden = 0;
  std::vector<std::string> quickMessages;  // text keys, in order
  std::vector<int> sounds;                 // single effects by SFX id, in order
  std::vector<int> hintSteps;              // tapped platforms' ids, in order

  LevelContext* Open(tk::Scene& scene) {
    auto* c = scene.CreateObject("Level")->AddComponent<LevelContext>();
    c->MakeSceneWide();
    c->SetHost(this);
    c->SetHeadsUp(this);
    c->SetSounds(this);
    c->SetHintSteps(this);
    context = c;
    return c;
  }

  const LevelKind& Kind() const override { return *kind; }
  int CurrentLevel() const override { return level; }
  LevelContext::Flags LevelFlags() const override { return flags; }
  void ReportWin() override {
    outcomes.push_back("win");
    if (onWin) onWin();
  }
  void ReportLoss() override {
    outcomes.push_back("lose");
    if (onLoss) onLoss();
  }
  bool IsLevelDone() const override { return !outcomes.empty(); }  // the level controller's latch
  bool HasEnded() const override { return !outcomes.empty(); }
  void SetCanDrawPin(bool value) override { canDrawPin = value; }
  bool IsBlockMode() const override { return blockMode; }
  void SetHP(float hp, float total, int index, bool, float, float) override { bars.push_back({index, {hp, total}}); }
  void ShowQuickMessageKey(const std::string& key) override { quickMessages.push_back(key); }
  void PlaySfx(int sfx, float, float) override { sounds.push_back(sfx); }
  void AddHintStep(int platformId) override { hintSteps.push_back(platformId); }
  void HideHP() override {
    bars.clear();
    ++barsHidden;
  }
};
