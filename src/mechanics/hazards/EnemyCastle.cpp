/*
 * Shoots at crowds whose leader enters the trigger, and remembers them in `groups` until the move
 * ends. Set-up runs two frames after Start, when it subscribes to the end of a move, sorts the
 * tower and picks the animation suffix. A trigger entry passes through the filters in
 * OnTriggerEnter2D and, for an ally crowd, starts DoShoot, which times the damage to the arrow's
 * flight and then returns the tower to idle.
 */
#include "mechanics/hazards/EnemyCastle.h"

#include "battle/BattleFx.h"
#include "battle/Arrow.h"
#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "battle/LevelContext.h"
#include "mechanics/hazards/PlatformOccupant.h"
#include "platform/core/Random.h"

TK_REGISTER_COMPONENT(EnemyCastle) {
  t.Field("sr", &EnemyCastle::sr).Field("anim", &EnemyCastle::anim).Field("damage", &EnemyCastle::damage);
  t.Field("groups", &EnemyCastle::groups).Field("shootSFXs", &EnemyCastle::shootSFXs).Field("n", &EnemyCastle::n);
  t.Field("numberPanel", &EnemyCastle::numberPanel).Field("shots", &EnemyCastle::shots);
  t.Op("Idle", &EnemyCastle::Idle).Op("Fight", &EnemyCastle::Fight).Op("Win", &EnemyCastle::Win);
}

void EnemyCastle::Start() {
  PlatformOccupant::ShowNumber(numberPanel.get(), "-" + std::to_string(damage));
  StartSequence(DoSetUp());
}

tk::Sequence EnemyCastle::DoSetUp() {
  co_await tk::NextFrame();
  co_await tk::NextFrame();
  if (GroupManager* groups = LevelContext::Of(*this).Groups()) connection_ = groups->onFinished.Connect([this] { OnFinish(); });
  const int order = PlatformOccupant::Order(transform().position().y);
  if (sr) sr->SetSortingOrder(order);
  if (anim) anim->SetSortingOrder(order + 1);
  // One suffix serves every later animation name: r = 0 leaves it empty, and r = 2 gives
  // "_archery2", so Idle plays "idle_archery2".
  const int r = tk::Random::Global().Range(0, 4);
  n = r == 0 ? "" : "_archery" + std::to_string(r);
  Idle();
}

void EnemyCastle::OnDisable() {
  // The connected lambda holds `this`, so the link is cut when the component is disabled.
  connection_.Disconnect();
}

void EnemyCastle::Play(const std::string& name, bool loop) {
  if (anim) anim->SetAnimation(0, name, loop);
}

void EnemyCastle::Idle() { Play("idle" + n, true); }
void EnemyCastle::Fight() { Play("attack1" + n, true); }
void EnemyCastle::Win() {
  Play("win1" + n, true);
  if (anim) anim->AddAnimation(0, "idle" + n, true, 0);
}
void EnemyCastle::Die(const std::string& animName) { Play(animName.empty() ? "die" + n : animName, false); }

void EnemyCastle::OnFinish() {
  groups.clear();
  Idle();
}

void EnemyCastle::OnTriggerEnter2D(tk::Collider2D* other) {
  Character* c = PlatformOccupant::CharacterOf(other);
  // Only the leader's collider counts; followers walking in are ignored.
  if (!c || !c->group || c->group->GetLeader() != c) return;
  // A crowd already listed is skipped, so a leader who leaves and returns within the same move
  // draws no second shot.
  for (auto& g : groups)
    if (g.get() == c->group.get()) return;
  groups.push_back(c->group);
  if (!shootSFXs.empty())
    BattleFx::PlayClip(shootSFXs[size_t(tk::Random::Global().Range(0, int(shootSFXs.size())))], 1);
  // Enemy crowds get this far: they are listed and heard, but not shot at.
  if (!c->group->isAlly) return;
  Fight();
  StartSequence(DoShoot(c->group));
}

tk::Sequence EnemyCastle::DoShoot(tk::Ref<CharacterGroup> group) {
  ++shots;
  // The arrow flies from the top of the tower to the leader; the damage lands with it.
  const tk::Vec2 top = transform().position() + tk::Vec2{0, 0.9f};
  // Used as the delay when no arrow can be taken, or when it has no Arrow component.
  float flight = 0.25f;
  if (group && group->GetLeader())
    if (tk::GameObject* arrow = LevelContext::Of(*this).TakeArrow()) {
      const tk::Vec2 at = group->LeaderPosition() + tk::Vec2{0, 0.2f};
      arrow->transform().SetPosition(at);
      Arrow* a = arrow->GetComponent<Arrow>();
      const tk::Vec2 authored = a ? a->from : tk::Vec2{};
      // `from` is an offset from the target, where the arrow object stands. With the tower at (0,
      // 0) and the leader at (3, 0), `top` is (0, 0.9), `at` is (3, 0.2) and the offset is (-3,
      // 0.7).
      if (a) a->from = top - at, flight = a->flightTime;
      arrow->SetActive(true);
      if (a) a->from = authored;  // read when the flight starts; the volleys keep theirs
    }
  co_await tk::Wait(flight);
  // Crowd and leader are checked again because either may be gone after the wait; the damage goes
  // to whoever leads now.
  if (group && group->GetLeader()) group->GetLeader()->OnExplode(damage);
  Idle();
}
