// A decorative hero that strolls along the scene's way-point network (IWayPointNetwork), walking
// or running, and now and then stands idle for a second or two. Not a crowd figure. Owned by its
// object; with no network current it stands still.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

class HeroSoldier : public tk::Component {
  TK_COMPONENT(HeroSoldier, tk::Component)
 public:
  tk::Ref<tk::GameObject> current, lastWP;  // way points
  tk::Ref<tk::SkeletonAnimation> anim;
  float runSpeed = 0.01f;  // units per frame
  float idleTimer = 0;
  bool isIdle = false;

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  static float DrawSpeed();
  void PlayWalk();
  void Face(tk::Vec2 wayPoint);
  void PickNext();
  tk::Transform* _transform = nullptr;
};
