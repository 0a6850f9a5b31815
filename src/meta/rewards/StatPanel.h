// StatPanel: a fight's hit-point bar (the hero's or the boss's) on the heads-up panel. The shown
// value eases toward the target every frame; an automatic decrease can lower the target step by
// step down to a limit; the bar shakes when hit. Lives with its screen; driven by GameUI::SetHP.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class StatPanel : public tk::Component {
  TK_COMPONENT(StatPanel, tk::Component)
 public:
  tk::Ref<tk::Image> hpBar;       // filled to value / total
  tk::Ref<tk::Image> iconImg;     // the fighter's face
  tk::Ref<tk::Text> hpText;       // the value, rounded
  tk::Ref<tk::GameObject> avatarObj;  // the face area; the icon is set only when it is shown
  std::vector<std::string> bossSprites;  // by current level mod 9
  std::vector<std::string> heroSprites;  // by hero skin number
  float currentHP = 0, total = 1, toHp = 0, limit = 0, delta = 0;
  bool isAuto = false;
  float shakeTimer = 0.3f, a = 0, defaultScale = 1, timer = 0.6f;

  void Awake() override;
  void Update() override;

  // Sets the total and the target, stops an automatic decrease and shakes the bar for 0.3 s.
  void Set(float hp, float totalHp, bool isHero);
  // As above, then (when autoDecrease) after `delay` s lowers the target by (total - limit) / 10
  // every 0.2 s, with a short shake, until it reaches `limit`.
  void SetAuto(float hp, float totalHp, bool autoDecrease, float limitHp, bool isHero, float delay);
  // The value shown this frame.
  float Shown() const { return currentHP; }

 private:
  tk::Sequence DoAutoDecrease(float delay);
  void SetIcon(bool isHero);
  tk::SequenceId autoSeq_ = 0;
  float shakeLeft_ = 0;
};
