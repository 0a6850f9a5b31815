/*
 * Runs a battle figure as a small state machine driven by flags. The walking calls set
 * isMoveToPos, isFollowing, leader and the path, and Update reads them each frame to choose one
 * kind of step. Stop and Stop2 clear the walking flags and put the body to rest. Death sets
 * isDead, which halts Update, and continues in a sequence that ends in a grave, a switched-off
 * object or a handover to another crowd. Switching the object off undoes the death state, so the
 * same figure can be used again.
 */
#include "battle/Character.h"

#include <algorithm>

#include <cmath>

#include "battle/LevelContext.h"
#include "battle/BattleFx.h"
#include "battle/Belzier.h"
#include "battle/CharacterGroup.h"
#include "battle/Grave.h"
#include "battle/IPathPlanner.h"
#include "battle/OrderHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/save/PreferenceStore.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(Character) {
  t.Field("rb2d", &Character::rb2d).Field("group", &Character::group).Field("anim", &Character::anim);
  t.Field("isTied", &Character::isTied).Field("isDead", &Character::isDead);
  t.Field("isBoss", &Character::isBoss).Field("isPrincess", &Character::isPrincess);
  t.Field("isDragon", &Character::isDragon).Field("isArcher", &Character::isArcher);
  t.Field("kindTag", &Character::kindTag);
  t.Field("shieldLevel", &Character::shieldLevel).Range(0, 100).Field("multiplyLevel", &Character::multiplyLevel).Range(0, 100);
  t.Field("pathColor", &Character::pathColor).Field("mr", &Character::mr);
  t.Field("moveToPosSpeed", &Character::moveToPosSpeed).Field("radius", &Character::radius);
  t.Field("isFollowing", &Character::isFollowing).Field("isMoveToPos", &Character::isMoveToPos);
  t.Field("current", &Character::current).Field("length", &Character::length);
  t.Field("isFight", &Character::isFight).Field("isFinal", &Character::isFinal);
  t.Field("order", &Character::order).Field("floor", &Character::floor);
  t.Field("turnAroundTimer", &Character::turnAroundTimer).Field("isFollowHeight", &Character::isFollowHeight);
  t.Op("OnDie", &Character::OnDie).Op("MarkPoison", &Character::MarkPoison).Op("Cure", &Character::Cure);
  t.Op("Die", &Character::Die).Op("StartUp", &Character::StartUp);
  t.Op("Run", &Character::Run).Op("Lose", &Character::Lose).Op("ReadyFight", &Character::ReadyFight);
  t.Op("Rescue", &Character::Rescue).Op("Idle", &Character::Idle).Op("Fight", &Character::Fight);
  t.Op("DrawBow", &Character::DrawBow).Op("Shock", &Character::Shock).Op("Win", &Character::Win);
  t.Op("Joy", &Character::Joy).Op("Clear", &Character::Clear).Op("SetScale", &Character::SetScale);
  t.Op("Stop", &Character::Stop).Op("Stop2", &Character::Stop2).Op("SetFinal", &Character::SetFinal);
  t.Op("ResetSFX", &Character::ResetSFX).Op("OnExplode", &Character::OnExplode);
  t.Op("Disappear", &Character::Disappear).Op("Disappear2", &Character::Disappear2);
  t.Op("ChangeDestination", &Character::ChangeDestination).Op("Facing", &Character::Facing);
  t.Runtime({"isDead", "isFight", "turnAroundTimer"});
}

std::string NameWithNumber(const std::string& text, int n) { return text + std::to_string(n); }

namespace {
int R(int a, int b) { return tk::Random::Global().Range(a, b); }
float Draw01() { return tk::Random::Global().Range(0.0f, 1.0f); }
}  // namespace

// ---- creation, start-up, switching on and off ----

FigureKind Character::AuthoredKind() const {
  return FigureKindOf({gameObject()->tag, kindTag, isBoss, isPrincess, isDragon, isArcher});
}

void Character::DecideKind() {
  kind = AuthoredKind();
  side = SideOf(kind);
}

void Character::Awake() {
  DecideKind();
  transform_ = &transform();
  rb2d = GetComponent<tk::Rigidbody2D>();
  group = gameObject()->GetComponentInParent<CharacterGroup>();
  // The group has to be looked up first, since the body takes its collision group from it.
  if (rb2d && group) rb2d->SetCollisionGroup(group->CollisionGroup());
  if (anim) mr = anim.get();
  SetBodyKinematicAtRest();
  // Remembers the authored size of the animation object; SetScale multiplies this value, not the
  // current one.
  if (auto* a = AnimObject()) scale = a->transform().localScale();
}

void Character::Start() { StartSequence(DoStartUp()); }

tk::Sequence Character::DoStartUp() {
  co_await tk::NextFrame();
  co_await tk::NextFrame();
  StartUp();
}

void Character::StartUp() {
  isDead = false;
  isFight = true;
  if (group) {
    shieldLevel = group->shieldLevel;
    if (group->isPoison) MarkPoison();
  }
  // Castle and dragon figures keep the facing they were authored with; other figures in a group
  // start left or right at random.
  if (group && kind != FigureKind::Castle && kind != FigureKind::Dragon) SetFacing(Draw01() > 0.5f ? 1 : -1);
  if (isTied)
    Play(NameWithNumber("idle", R(1, 8)), true);
  else
    Idle();
  // At this size neighbouring floats lie 8 apart, so subtracting a frame's time leaves the timer
  // unchanged and a figure without a group does not turn idly.
  if (!group) turnAroundTimer = 100000000;
  // Inside this statement `kind` is the level's kind and hides the figure's own member.
  if (const LevelKind* kind = LevelContext::KindOf(*this); kind && kind->FiguresFollowHeight()) isFollowHeight = true;
}

void Character::OnEnable() {}

void Character::OnDisable() {
  // While the scene is being torn down the grave and body are left alone.
  if (!scene() || scene()->tearingDown() || IsDestroyed()) return;
  ResetGrave();
  isDead = false;
  if (rb2d) rb2d->SetSimulated(true);
}

void Character::Clear() {
  isMoveToPos = false;
  isDead = false;
  isFollowing = false;
  if (!rb2d) rb2d = GetComponent<tk::Rigidbody2D>();
  SetBodyKinematicAtRest();
  ResetGrave();
}

// ---- the per-frame step ----

void Character::Update() {
  if (isDead || !scene()) return;
  float dt = scene()->time().deltaTime;
  // Covers a fifth of the remaining difference each frame: from 1 towards 2 the scale goes 1.2,
  // 1.36, 1.488.
  if (isSettingScale && animTransform) {
    tk::Transform& at = animTransform->transform();
    at.SetLocalScale(tk::Vec2::Lerp(at.localScale(), toScale, 0.2f));
  }
  StepDepthOrder(dt);
  // Figures of a dragon group get only scaling and depth order here, no idle turns or walking.
  if (group && group->isDragon) return;
  if (!isFinal) StepIdleTurn(dt);
  // Tested before isFollowing because MoveToPosition sets both flags; the straight walk must win.
  if (isMoveToPos) {
    StepStraightWalk(dt);
  } else if (isFollowing) {
    if (leader)
      StepFollowLeader(dt);
    else if (current < length)
      StepFollowPath(dt);
  }
  // Runs after the step so that the trail holds this frame's position. The flag is read again
  // because the step may have ended the walk.
  if (isFollowing && !leader) RecordTrail();
}

void Character::RecordTrail() {
  const tk::Vec2 here = Position();
  if (trail.empty() || tk::Vec2::Distance(trail.back(), here) >= kTrailStep) trail.push_back(here);
}

void Character::StepDepthOrder(float dt) {
  // Depth is refreshed every half second, not every frame. The countdown starts at 0, so the first
  // Update sets it.
  if (time > 0) {
    time -= dt;
    return;
  }
  time = 0.5f;
  float y = Position().y;
  // The cast drops the fraction: y = 2.7 gives floor 5, which puts 500 into the order before the
  // part from OrderHandler.
  if (isFollowHeight) floor = static_cast<int>(y) + 3;
  order = floor * 100 + OrderHandler::GetOrder(y);
  if (mr) mr->SetSortingOrder(order);
}

void Character::StepIdleTurn(float dt) {
  turnAroundTimer -= dt;
  if (turnAroundTimer > 0) return;
  turnAroundTimer = tk::Random::Global().Range(3.0f, 5.0f);
  // Matches "idle" as well as "idle3". During any other animation the figure keeps its facing, and
  // the timer has already been drawn anew for 3 to 5 seconds.
  if (anim && anim->CurrentAnimationName(0).find("idle") != std::string::npos)
    SetFacing(Draw01() < 0.5f ? 1 : -1);
}

void Character::StepStraightWalk(float dt) {
  tk::Vec2 pos = Position();
  if (tk::Vec2::Distance(pos, moveToPosPosition) > radius) {
    transform_->SetPosition(tk::Vec2::MoveTowards(pos, moveToPosPosition, moveToPosSpeed * dt));
    return;
  }
  // The callback comes last, so it finds the figure already standing: flags cleared, body at rest,
  // idle playing.
  isMoveToPos = false;
  isFollowing = false;
  SetBodyKinematicAtRest();
  Idle();
  if (moveCallback) moveCallback(true);
}

void Character::StepFollowLeader(float dt) {
  const tk::Vec2 from = rb2d ? rb2d->position() : Position();
  const tk::Vec2 at = leader->Position();
  // Close behind, the leader itself; farther, the next point of the way it walked, so that a
  // follower goes round the walls the leader went round instead of pressing against them.
  const float gap = tk::Vec2::Distance(from, at);
  const auto& way = leader->trail;
  tk::Vec2 to = at;
  if (gap <= kFollowGap) {
    // Marks the whole trail as passed, so that a follower who falls behind again does not walk
    // back to old points.
    trailIndex = way.size();
  } else {
    while (trailIndex < way.size() && tk::Vec2::Distance(from, way[trailIndex]) < kTrailReached) ++trailIndex;
    // With no trail point left, the target stays the leader itself.
    if (trailIndex < way.size()) to = way[trailIndex];
  }
  FacePoint(to);
  // As fast as the old chase of the leader (a share of the gap each frame), at least a walk.
  const float step = std::max(gap * dt * 5.5f, kFollowMinSpeed * dt);
  // With dt = 0.02, a gap of 2 gives a step of 0.22, while a gap of 0.2 would give 0.022 and is
  // raised to the minimum of 0.03.
  tk::Vec2 next = tk::Vec2::MoveTowards(from, to, step);
  // On the leader's way the follower's body is kinematic (the way is clear of walls, and a
  // pushing body would catch on their corners); beside the leader it pushes in among the others.
  // A follower that was beside its leader stays dynamic until it falls kKeepDynamic farther
  // behind: at the edge of a packed crowd the jostling would otherwise switch it back and forth
  // (each switch rebuilds its body and finds its contacts again).
  if (rb2d) {
    auto kind = to == at ? tk::RigidbodyType2D::Dynamic : tk::RigidbodyType2D::Kinematic;
    // The limit is 0.45 + 0.3 = 0.75. At a gap of 0.6 a dynamic body stays dynamic, while a
    // kinematic one with trail points left stays kinematic.
    if (rb2d->bodyType == tk::RigidbodyType2D::Dynamic && gap <= kFollowGap + kKeepDynamic)
      kind = tk::RigidbodyType2D::Dynamic;
    if (rb2d->bodyType != kind) rb2d->SetBodyType(kind);
    rb2d->MovePosition(next);
  } else {
    transform_->SetPosition(next);
  }
  // Told to stop while still behind: it stops once it has caught up (or given up).
  if (catchUpLeft > 0) {
    catchUpLeft -= dt;
    if (gap <= kFollowGap || catchUpLeft <= 0) {
      // Stop2 and the report are called directly: Stop would measure the distance again and, with
      // the time used up and the leader still far, grant another catch-up.
      Stop2();
      if (group) group->OnFinishMoving(isFight);
    }
  }
}

void Character::StepFollowPath(float dt) {
  const auto& p = targetPoints;
  // Each curve uses three points and ends where the next begins. Five points give curves over
  // 0-1-2 and 2-3-4, each lasting about half a second; then current is 4 and the branches below
  // finish the walk. With four points, the last is approached in a straight line.
  if (current + 2 < length) {
    movePos = Belzier::CalculatePoint(t, p[current], p[current + 1], p[current + 2]);
    t += 2 * dt;
    if (t >= 1) {
      t = 0;
      current += 2;
    }
  } else if (tk::Vec2::Distance(movePos, p[current]) < 0.05f) {
    current += 1;
  } else {
    // Closes 5% of the distance per frame, so the point is approached but not hit exactly; that is
    // why 0.05 counts as reached. From a distance of 1 this takes 59 frames.
    movePos = tk::Vec2::Lerp(movePos, p[current], 0.05f);
  }
  if (current >= length) Stop();
  flipTimer -= dt;
  if (flipTimer <= 0) {
    flipTimer = 0.2f;
    // Must come before the position is set: afterwards the figure would stand on movePos and see
    // no side to turn to.
    FacePoint(movePos);
  }
  transform_->SetPosition(movePos);
  checkTargetTime -= dt;
  if (checkTargetTime <= 0) {
    checkTargetTime = 0.5f;
    // A walk that has just ended stays ended: re-planning it would report the arrival twice.
    if (isFollowing) ReplanPath();
  }
}

void Character::ReplanPath() {
  IPathPlanner* planner = LevelContext::PlannerOf(*this);
  // Without a planner or a target the figure finishes the path it has.
  if (!planner || !target) return;
  planner->Refresh();
  bool found = false;
  std::vector<tk::Vec2> path = planner->FindPath(Position(), target->transform().position(), found);
  // A failed search also keeps the old path. A successful one restarts the walk from the current
  // position, and the trail survives because isFollowing is still true.
  if (found && !path.empty()) FollowPoint(std::move(path), target.get());
}

// ---- walking ----

void Character::MoveToPosition(tk::Vec2 pos, float speed, std::function<void(bool)> callback, float arrival) {
  radius = arrival;
  // Death switches simulation off, so a walk switches it on again.
  if (rb2d) rb2d->SetSimulated(true);
  if (!isFollowing) trail.clear();
  // Also set for a straight walk, so that Update records a trail for followers.
  isFollowing = true;
  Run();
  // Replaces the callback of an earlier walk, which is then not called.
  moveCallback = std::move(callback);
  moveToPosSpeed = speed;
  isMoveToPos = true;
  moveToPosPosition = pos;
  FacePoint(pos);
}

void Character::FollowPoint(Character* character) {
  SetBodyDynamicAtRest();
  isFollowing = true;
  leader = character;
  trailIndex = 0;
  // Drops any old path, so Update has none to resume if the leader is gone.
  current = length = 0;
  Run();
}

void Character::FollowPoint(std::vector<tk::Vec2> points, tk::GameObject* destination) {
  if (!isFollowing) trail.clear();  // a new walk (a re-plan on the way keeps the way so far)
  target = destination;
  // Update prefers a leader to a path, so an old leader has to be cleared.
  leader = nullptr;
  isFollowing = true;
  current = 0;
  t = 0;
  length = static_cast<int>(points.size());
  if (!points.empty()) points[0] = Position();
  targetPoints = std::move(points);
  // The first point was just set to the figure's position, so the walk starts without a jump.
  currentPoint = movePos = targetPoints.empty() ? Position() : targetPoints[0];
  SetBodyDynamicAtRest();
  Run();
}

void Character::Stop() {
  // A follower left behind walks on to its leader first; the crowd's move ends with the last
  // figure that stops.
  if (leader && isFollowing && catchUpLeft <= 0 && !leader->isDead &&
      tk::Vec2::Distance(Position(), leader->Position()) > kLeftBehind) {
    // A follower 1.2 behind gets up to 2.5 s more; one 0.6 behind stops at once. A second Stop
    // during that time ends the walk immediately, because catchUpLeft is then above 0.
    catchUpLeft = kCatchUpTime;
    return;
  }
  catchUpLeft = 0;
  Stop2();
  if (group) group->OnFinishMoving(isFight);
}

// Does not call moveCallback, so an interrupted straight walk reports no arrival. The leader stays
// set but is ignored while isFollowing is false.
void Character::Stop2() {
  catchUpLeft = 0;
  Idle();
  isFollowing = false;
  isMoveToPos = false;
  SetBodyKinematicAtRest();
}

// ---- death, take-over, vanishing ----

void Character::OnDie() {
  // Keeps the hit effect and the death sequence from running twice for one death.
  if (isDead) return;
  isDead = true;
  SetCircleCollider(false);
  BattleFx::PlayEffect(BattleFx::kEffectHit, rb2d ? rb2d->position() : Position());
  StartSequence(DoDie());
}

tk::Sequence Character::DoDie() {
  if (rb2d) rb2d->SetSimulated(false);
  if (isBoss) co_return;  // a boss stays in its death pose
  co_await tk::Wait{1.0f};
  BattleFx::PlayEffect(BattleFx::kEffectPoof, Position());
  if (Grave* grave = FindGrave()) {
    // Only the animation is hidden: the object has to stay active for its grave child to show.
    if (auto* a = AnimObject()) a->SetActive(false);
    grave->Show();
  } else {
    gameObject()->SetActive(false);
  }
}

void Character::Kill(CharacterGroup* other) { StartSequence(DoKill(other)); }

// The Ref is copied into the coroutine's frame and tested again at the end, since the crowd may
// disappear during the one-frame wait.
tk::Sequence Character::DoKill(tk::Ref<CharacterGroup> other) {
  SetCircleCollider(false);
  co_await tk::NextFrame();
  Die("default");
  // Bosses and dragons play their death but do not join the winner.
  if (isBoss || isDragon) co_return;
  tk::Vec2 pos = Position();
  // Switching off stops the death sequence that Die just started: no grave for a taken-over
  // figure. This sequence runs on to its end (it has no further wait).
  gameObject()->SetActive(false);
  BattleFx::PlayEffect(BattleFx::kEffectPoof, pos);
  // Switching off has already run OnDisable, so the crowd receives a figure that is no longer
  // marked dead.
  if (other) other->AddHero(this);
}

void Character::Disappear() {
  tk::Vec2 pos = Position();
  gameObject()->SetActive(false);
  BattleFx::PlayEffect(BattleFx::kEffectVanish, pos - tk::Vec2{0, 0.1f});
  BattleFx::PlaySfx(*this, BattleFx::kSfxSmoke, 0.5f);
}

// The ending of DoDie without its one-second wait, and without marking the figure dead.
void Character::Disappear2() {
  BattleFx::PlayEffect(BattleFx::kEffectPoof, Position());
  if (Grave* grave = FindGrave()) {
    if (auto* a = AnimObject()) a->SetActive(false);
    grave->Show();
  } else {
    gameObject()->SetActive(false);
  }
}

// ---- actions (the base names) ----

void Character::MarkPoison() {
  if (anim) anim->SetSkin("2");
}
void Character::Cure() {
  if (anim) anim->SetSkin("0");
}
// The upper bound is excluded, so this picks run1 to run4; Lose picks lose1 or lose2.
void Character::Run() { Play(NameWithNumber("run", R(1, 5)), true); }
void Character::Lose() { Play(NameWithNumber("lose", R(1, 3)), false); }
void Character::ReadyFight() {
  Play("fight", false);
  Queue("idle", true);
}
void Character::Rescue() {}
void Character::Idle() { Play("idle", true); }
void Character::Fight() { Play("attack1", true); }
void Character::DrawBow() { Play("attack1", true); }
void Character::Shock() {}
void Character::Win() { Play("win", true); }
void Character::Joy() {
  std::string name = "win1";
  // Shield level 2 plays "win1_shield2"; level 0 plays plain "win1".
  if (shieldLevel > 0) name += NameWithNumber("_shield", shieldLevel);
  Play(name, true);
}
void Character::OnCollide(const tk::Collision2D&) {}

// ---- small operations ----

void Character::SetScale(float s) {
  if (!animTransform) animTransform = AnimObject();
  // Relative to the size taken in Awake, so repeated calls do not add up: SetScale(1.5) twice
  // still means 1.5 times. Update does the actual scaling.
  toScale = scale * s;
  isSettingScale = true;
}

tk::Transform& Character::GetTransform() {
  // Fills the cache on demand for callers that come before Awake.
  if (!transform_) transform_ = &transform();
  return *transform_;
}

tk::Vec2 Character::GetTrace() { return GetTransform().position(); }

void Character::OnExplode(int damage) {
  if (group) group->OnExplode(damage);
}

int Character::Facing() const { return transform().localScale().x < 0 ? -1 : 1; }

void Character::SetFacing(int facing) { transform().SetLocalScale({static_cast<float>(facing), 1}); }

void Character::FacePoint(tk::Vec2 pos) {
  float x = Position().x;
  // A point straight above or below changes nothing, since both comparisons are strict.
  if (pos.x > x && Facing() == -1)
    SetFacing(1);
  else if (pos.x < x && Facing() == 1)
    SetFacing(-1);
}

void Character::Play(const std::string& name, bool loop) {
  if (anim) anim->SetAnimation(0, name, loop);
}

void Character::Queue(const std::string& name, bool loop) {
  if (anim) anim->AddAnimation(0, name, loop, 0);
}

void Character::SetBodyKinematicAtRest() {
  if (!rb2d) return;
  rb2d->SetBodyType(tk::RigidbodyType2D::Kinematic);
  // A kinematic body still moves by its velocity, so leftover speed would carry a standing figure
  // away.
  rb2d->SetVelocity({0, 0});
}

void Character::SetBodyDynamicAtRest() {
  if (!rb2d) return;
  rb2d->SetBodyType(tk::RigidbodyType2D::Dynamic);
  rb2d->SetVelocity({0, 0});
}

void Character::SetCircleCollider(bool on) {
  if (auto* c = GetComponent<tk::CircleCollider2D>()) c->SetEnabled(on);
}

Grave* Character::FindGrave() const {
  // Depends on the order of the children. If the third child is missing or has no Grave, the
  // result is null and death switches the whole object off instead.
  tk::GameObject* child = gameObject()->GetChild(2);
  return child ? child->GetComponent<Grave>() : nullptr;
}

void Character::ResetGrave() {
  Grave* grave = FindGrave();
  // Without a grave the animation was not hidden by a death, so there is nothing to restore.
  if (!grave) return;
  if (auto* a = AnimObject()) a->SetActive(true);
  grave->gameObject()->SetActive(false);
}

tk::GameObject* Character::AnimObject() const { return anim ? anim->gameObject() : nullptr; }

tk::Vec2 Character::Position() const { return transform().position(); }

int Character::Draw(int a, int b) { return R(a, b); }

void Character::AddAchievementProgress(int index) {
  if (!tk::PreferenceStore::Current()) {
    tk::Log::Warn("battle", "achievement " + std::to_string(index) + " not counted: no preference store");
    return;
  }
  // The saturating add holds the counter at its largest value instead of wrapping round.
  PrefInfo::SetAchivementProgress(index, tk::SaturatingAdd(PrefInfo::GetAchivementProgress(index), 1));
}
