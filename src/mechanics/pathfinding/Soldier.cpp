/*
 * Moves a figure from waypoint to waypoint and picks the animation loop to match. Start draws the
 * level and speed, then either leaves a guard in its standing loop or looks up the nearest
 * waypoint. From there Update is a small state machine: count down a pause, step towards
 * `current`, or, on arrival, choose the next waypoint and whether to pause. PlayMoving reads
 * `runSpeed` and `n`, so both must be set before it is called.
 */
#include "mechanics/pathfinding/Soldier.h"

#include "platform/render/skeleton/SkeletonAnimation.h"

#include "mechanics/pathfinding/WalkablePathes.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "state/PrefInfo.h"

namespace {
// Larger than the fastest step, 0.025.
constexpr float kReach = 0.04f;
constexpr float kSlow = 0.01f, kFast = 0.025f;
// A draw above 0.6 pauses, so about four arrivals in ten do.
constexpr float kIdleChanceAbove = 0.6f;
// Enough redraws to step past the waypoint just left on any sensible graph; a graph whose every
// way leads back keeps the last draw.
constexpr int kMaxRedraws = 16;
}  // namespace

TK_REGISTER_COMPONENT(Soldier) {
  t.Field("current", &Soldier::current);
  t.Field("lastWP", &Soldier::lastWP);
  t.Field("isGuard", &Soldier::isGuard);
  t.Field("isArcher", &Soldier::isArcher);
  t.Field("playerSkin", &Soldier::playerSkin);
  t.Field("level", &Soldier::level);
  t.Field("n", &Soldier::n);
  t.Field("overwriteAnim", &Soldier::overwriteAnim);
  t.Field("runSpeed", &Soldier::runSpeed);
  t.Field("idleTimer", &Soldier::idleTimer);
  t.Field("isIdle", &Soldier::isIdle);
  t.Field("currentAnimation", &Soldier::currentAnimation);
  t.Runtime({"current", "lastWP", "level", "n", "runSpeed", "idleTimer", "isIdle", "currentAnimation"});
}

// Level 2 gives "_archery2" for an archer and "_shield2" otherwise, so a walk loop becomes
// "walk_archery2".
std::string Soldier::Suffix(int level, bool isArcher) {
  if (level == 0) return "";
  return (isArcher ? "_archery" : "_shield") + std::to_string(level);
}

float Soldier::DrawRunSpeed() { return tk::Random::Global().Range(0, 2) == 0 ? kFast : kSlow; }

void Soldier::PlayLoop(const std::string& name) {
  currentAnimation = name;
  ++animationRequests;
  if (auto* anim = gameObject()->GetComponentInChildren<tk::SkeletonAnimation>()) anim->SetAnimation(0, name, true);
}

void Soldier::PlayMoving() {
  // Exact comparison works because DrawRunSpeed returns one of the two constants unchanged.
  if (runSpeed == kSlow) {
    PlayLoop("walk" + n);
  } else {
    // The upper bound is excluded: archers draw run1 or run2, others run1 to run4.
    int k = isArcher ? tk::Random::Global().Range(1, 3) : tk::Random::Global().Range(1, 5);
    PlayLoop("run" + std::to_string(k) + n);
  }
}

void Soldier::Face(const WalkWayPoint* wp) {
  if (!wp) return;
  tk::Vec2 s = transform().localScale();
  // Replaces the x scale outright; a waypoint straight above or below gives -1.
  s.x = wp->GetPos().x > transform().localPosition().x ? 1.f : -1.f;
  transform().SetLocalScale(s);
}

void Soldier::OnEnable() {
  if (!playerSkin) return;
  if (auto* anim = gameObject()->GetComponentInChildren<tk::SkeletonAnimation>())
    anim->SetSkin(std::to_string(PrefInfo::GetCurrentSkin(0)));
}

void Soldier::Start() {
  level = playerSkin ? 0 : tk::Random::Global().Range(0, 4);
  n = Suffix(level, isArcher);
  runSpeed = DrawRunSpeed();
  if (isGuard) {
    PlayLoop(overwriteAnim.empty() ? "idle" + n : overwriteAnim);
    return;
  }
  // Needs the graph's Awake to have run; without a graph the figure has no target and Update
  // leaves it in place.
  current = WalkablePathes::Instance ? WalkablePathes::Instance->FindNearest(transform().localPosition()) : nullptr;
  Face(current.get());
  PlayMoving();
}

void Soldier::Update() {
  if (isGuard) return;
  if (isIdle) {
    idleTimer -= scene()->time().deltaTime;
    if (idleTimer <= 0) {
      isIdle = false;
      PlayMoving();
    }
    return;
  }
  WalkWayPoint* target = current.get();
  if (!target) return;
  tk::Vec2 here = transform().localPosition();
  if (tk::Vec2::Distance(here, target->GetPos()) > kReach) {
    transform().SetLocalPosition(tk::Vec2::MoveTowards(here, target->GetPos(), runSpeed));
    return;
  }
  // Reached: on to a waypoint other than the one just left, where the graph allows.
  WalkWayPoint* next = target->GetNext(1);
  // A redraw asks the waypoint just left for its own successor, which steps past it instead of
  // turning back.
  for (int i = 0; i < kMaxRedraws && next && lastWP && next == lastWP.get(); ++i) next = next->GetNext(1);
  // Set only after the loop above, which still compares with the previous waypoint.
  lastWP = target;
  current = next;
  Face(next);
  if (tk::Random::Global().Value() > kIdleChanceAbove) {
    isIdle = true;
    idleTimer = tk::Random::Global().Range(1.f, 2.f);
    PlayLoop("idle" + n);
    // The new speed takes effect when the pause ends and PlayMoving picks a walk or run loop for
    // it.
    runSpeed = DrawRunSpeed();
  } else {
    PlayMoving();
  }
}
