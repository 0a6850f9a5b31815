// The decorative walker: a figure that walks a WalkablePathes graph, pausing now and then, or (a
// guard) stands still. Its level (0 to 3) picks the animation suffix; a pause also redraws its
// speed. A hero walker (playerSkin) wears the skin the player chose and walks plainly (level 0).
//
// Animations: the loop it asks for plays on the figure's skeleton (on the object or a child) and
// is recorded in `currentAnimation` (requests counted in `animationRequests`).
// Lifetime: scene content; reads WalkablePathes::Instance on Start.
#pragma once
#include <string>

#include "mechanics/pathfinding/WalkWayPoint.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

class Soldier : public tk::Component {
  TK_COMPONENT(Soldier, tk::Component)
 public:
  tk::Ref<WalkWayPoint> current;  // the waypoint walked to
  tk::Ref<WalkWayPoint> lastWP;   // the waypoint last reached
  bool isGuard = false;           // stands still
  bool isArcher = false;
  bool playerSkin = false;        // wears the player's hero skin, set each time it is enabled
  int level = 0;                  // 0 to 3, drawn on Start
  std::string n;                  // animation suffix
  std::string overwriteAnim;      // a guard's animation ("" for "idle" + n)
  float runSpeed = 0.01f;         // distance per frame
  float idleTimer = 0;
  bool isIdle = false;

  std::string currentAnimation;   // the loop last asked for
  int animationRequests = 0;

  // The suffix for a level: "" for 0, else "_archery" or "_shield" and the level.
  static std::string Suffix(int level, bool isArcher);

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void PlayLoop(const std::string& name);
  void PlayMoving();
  void Face(const WalkWayPoint* wp);
  static float DrawRunSpeed();
};
