// RewardEffect: the flights of coin and gem icons from where a reward was earned to a counter.
// Scene object on a canvas, single instance (the first awake); its first child holds the flying
// icons, its second child is the icon template copied when more icons are needed (the third and
// fourth, when present, are the gem and sword templates). Lives as long as the main scene.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"

class RewardEffect : public tk::Component {
  TK_COMPONENT(RewardEffect, tk::Component)
 public:
  static inline RewardEffect* Instance = nullptr;
  ~RewardEffect() override { if (Instance == this) Instance = nullptr; }  // also when never awoken
  static constexpr int kMaxIcons = 10;

  tk::Ref<tk::GameObject> holderCoin;     // first child when unset
  tk::Ref<tk::GameObject> coinTemplate;   // second child when unset
  tk::Ref<tk::GameObject> gemTemplate;    // third child, optional
  tk::Ref<tk::GameObject> swordTemplate;  // fourth child, optional
  std::vector<tk::Ref<tk::GameObject>> targets;  // destinations by index, set in the scene
  std::vector<std::string> sprites = {"art/ui/coin.svg", "art/ui/gem.svg"};  // 0 coin, 1 gem
  bool isActive = false;  // a flight is being launched: new requests are ignored

  void Awake() override;
  void OnDestroy() override;

  // Flies min(10, amount) icons with picture sprites[sprite] from `from` to targets[target],
  // after `delay` seconds of real time, one every (quick ? 0.3 : 0.9) / n s. Ignored while a
  // flight is being launched; otherwise stops the running flights first. A bad target or sprite
  // index is logged and ignored. Callable once the effect has awoken.
  void SetUp(int amount, tk::Ref<tk::GameObject> from, bool quick, int target, float delay, int sprite);
  // Stops every flight and hides all icons.
  void StopAll();
  // Icons shown at this moment (flying or shrinking on the target).
  int VisibleIcons() const;

 private:
  tk::Sequence DoLaunch(int n, tk::Vec2 from, tk::Vec2 to, bool quick, float delay, std::string sprite);
  tk::Sequence DoFly(tk::Ref<tk::GameObject> icon, tk::Vec2 from, tk::Vec2 to);
  tk::GameObject* TakeIcon();
  void Place(tk::GameObject& icon, tk::Vec2 canvasPoint);
  std::vector<tk::Ref<tk::GameObject>> icons_;  // listCoinTransform: the pooled icons
};
