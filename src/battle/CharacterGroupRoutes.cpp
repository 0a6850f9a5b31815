// The route moves of CharacterGroup (route levels: walking from platform to platform and the
// boss duel staging); the rest of the class is in CharacterGroup.cpp.
#include <algorithm>
#include <memory>

#include "battle/LevelContext.h"
#include "battle/BattleFx.h"
#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "battle/NumberInfo.h"
#include "battle/PortalEnemy.h"
#include "battle/WaitFor.h"
#include "battle/RouteStop.h"
#include "platform/core/Random.h"

namespace {
constexpr int kEffectMeet = 1;  // the flash where two crowds meet
constexpr float kRouteSpeed = 4.0f;

float Distance(tk::Vec2 a, tk::Vec2 b) { return (a - b).Length(); }
}  // namespace

// Sets the crowd walking and returns at once; the rest happens in OnArrivePlatform when the
// leader's walk ends. With no platform or leader nothing changes, not even isMoving.
void CharacterGroup::Attack(RouteStop* platform) {
  Character* leader = GetLeader();
  if (!platform || !leader) return;
  // 1. Poison bites on every route move.
  isMoving = true;
  if (isPoison) {
    // Half the poison, cut to a whole number: 5 costs 2, while 1 costs 0 and shows no change on
    // the badge.
    const int loss = poisonDamage / 2;
    amount -= loss;
    if (numberInfo && loss != 0) numberInfo->Refresh(-loss, 0);
  }
  // 2. The destination; a princess is met beside her, on this group's side.
  CharacterGroup* g = platform->GetGroup();
  tk::Vec2 dest = platform->GetPos();
  if (g && g->LeaderIsPrincess()) {
    const tk::Vec2 p = g->LeaderPosition();
    // With the princess at x 3, a leader coming from x 5 is sent to 3.5 and one from x 1 to 2.5.
    dest = {p.x + (p.x <= LeaderPosition().x ? 0.5f : -0.5f), p.y};
  }
  // 3. Archers shoot while the heroes come.
  if (g && g->LeaderIsArcher()) StartSequence(DoHitByArcher(tk::Ref<CharacterGroup>(g)));
  // 4. The leader walks straight there, the others follow.
  tk::Ref<CharacterGroup> self(this);
  tk::Ref<RouteStop> to(platform);
  const float radius = g && g->LeaderIsBoss() ? 1.0f : 0.03f;
  leader->MoveToPosition(dest, kRouteSpeed, [self, to](bool) {
    if (self && to) self->OnArrivePlatform(to.get());
  }, radius);
  for (size_t i = 1; i < characters.size(); ++i)
    if (characters[i] && !characters[i]->isDead) characters[i]->FollowPoint(leader);
}

// Sorts what waits on the platform: an opposing crowd that is neither tied nor a pickup goes to
// enemyGroups, a tied or pickup crowd of the same side to allyGroups. Both lists are emptied first
// so that targets of an earlier move do not linger.
void CharacterGroup::OnArrivePlatform(RouteStop* platform) {
  enemyGroups.clear();
  allyGroups.clear();
  CharacterGroup* g = platform->GetGroup();
  Character* leader = GetLeader();
  if (!g || g == this) {
    isMoving = false;
    if (GroupManager* registry = Registry()) registry->onFinished.Raise();
    // Followers get 0.6 seconds to close up before they are halted. The method is called by its
    // name as text, so renaming StopEveryone means changing this string too.
    Invoke("StopEveryone", 0.6f);
    return;
  }
  // Heroes arriving at a crowd fed by a portal break the portal.
  if (g->portalEnemy && IsHeroGroup()) g->portalEnemy->Break();
  if (g->isAlly != isAlly) {
    if (leader) leader->ReadyFight();
    if (!g->isTied && !g->IsPickup()) enemyGroups.emplace_back(g);
    if (g->LeaderIsBoss()) {
      HideNumber();
      g->HideNumber();
      const int a = amount, b = g->amount;
      LevelContext::Of(*this).SetHP(a, a, 2, true, a >= b ? a - b : 0, 1);
      LevelContext::Of(*this).SetHP(b, b, 3, true, a < b ? b - a : 0, 1);
      StartSequence(DoEndDuel(tk::Ref<CharacterGroup>(g)));
    } else {
      BattleFx::PlayEffect(kEffectMeet, LeaderPosition());
    }
  } else if (g->isTied || g->IsPickup()) {
    if (leader) leader->Rescue();
    allyGroups.emplace_back(g);
    if (g->LeaderIsPrincess()) OnCollide(g);
  }
  // The heroes' DoWaitForArrival watches isMoving and later waits for bossGroup, so the duel's
  // last walk depends on both being set here.
  isMoving = false;
  isCheckingDistance = true;
  if (g->LeaderIsBoss())
    bossGroup = g;
  else if (g->canMove)
    g->OnFinishMoving(true);
}

void CharacterGroup::StopEveryone() {
  for (size_t i = 1; i < characters.size(); ++i)
    if (characters[i] && !characters[i]->isDead) characters[i]->Stop2();
  GroupManager* gm = Registry();
  // byPassRecheck skips one re-check and is then cleared; the weapon strikes set it because they
  // run a route level's re-check themselves when they end. Without a registry the re-check runs.
  if (!gm || !gm->byPassRecheck) LevelContext::Of(*this).PlatformRecheckHero();
  if (gm) gm->byPassRecheck = false;
}

// A boss walks to its spot directly, while any other crowd goes through DoWaitForArrival, which
// first lets the route move bring it near. aliveOnly decides whether dead characters are marked
// isFinal too.
void CharacterGroup::MoveToDuelSpot(RouteStop* platform, tk::Vec2 offset, int facing, bool aliveOnly) {
  Character* leader = GetLeader();
  if (!platform || !leader) return;
  for (auto& c : characters)
    if (c && (!aliveOnly || !c->isDead)) c->isFinal = true;
  const tk::Vec2 spot = platform->GetPos() + offset;
  if (LeaderIsBoss()) {
    tk::Ref<Character> l(leader);
    leader->MoveToPosition(spot, 1.4f, [l, facing](bool) {
      if (l) l->SetFacing(facing);
    }, 0.03f);
    return;
  }
  StartSequence(DoWaitForArrival(tk::Ref<RouteStop>(platform), spot, facing));
}

// For a platform at x 5 the left spot is 4, facing 1, and the right spot is 6, facing -1, so the
// two sides look at each other.
void CharacterGroup::MoveToLeftPlatform(RouteStop* platform) { MoveToDuelSpot(platform, {-1, 0}, 1, false); }

void CharacterGroup::MoveToRightPlatform(RouteStop* platform) { MoveToDuelSpot(platform, {1, 0}, -1, true); }

tk::Sequence CharacterGroup::DoWaitForArrival(tk::Ref<RouteStop> platform, tk::Vec2 pos, int facing) {
  tk::Ref<Character> leader(GetLeader());
  if (!platform || !leader) co_return;
  // 1. The route move brings the heroes near the platform.
  while (isMoving) {
    if (!platform || !leader) co_return;
    // Within 0.7 of the platform the route walk is cut short, so the leader turns to its duel spot
    // instead of walking on.
    if (Distance(leader->transform().position(), platform->GetPos()) < 0.7f) {
      leader->Stop2();
      break;
    }
    co_await tk::NextFrame();
  }
  // 2-3. The leader takes the spot, the others gather around it.
  // Shared: the walk's callback may outlive this sequence.
  auto done = std::make_shared<bool>(false);
  tk::Ref<CharacterGroup> self(this);
  leader->MoveToPosition(pos, 1.6f, [self, leader, pos, facing, done](bool) {
    if (!self || !leader) return;
    leader->SetFacing(facing);
    for (size_t i = 1; i < self->characters.size(); ++i) {
      tk::Ref<Character> c = self->characters[i];
      if (!c || c->isDead) continue;
      tk::Random& r = tk::Random::Global();
      // Scatters the followers around the spot: for (4, 2), x falls between 3.5 and 4.5 and y
      // between 1.5 and 2.5.
      const tk::Vec2 at{pos.x + r.Range(-0.5f, 0.5f), pos.y + r.Range(-0.5f, 0.5f)};
      c->MoveToPosition(at, 1.3f, [c, facing](bool) {
        if (!c) return;
        c->SetFacing(facing);
        c->Idle();
      }, 0.03f);
    }
    *done = true;
  }, 0.03f);
  while (!*done) {
    // A leader gone ends the wait here, because the callback then returns without setting the
    // flag.
    if (!leader) co_return;
    co_await tk::NextFrame();
  }
  for (size_t i = 1; i < characters.size(); ++i)
    if (characters[i] && !characters[i]->isDead) {
      characters[i]->Stop2();
      characters[i]->SetFacing(facing);
    }
  // 4. The route move's arrival names the boss.
  tk::Sequence named = WaitFor(*this, [this] { return bool(bossGroup); }, kWalkTimeout, "the route move to name the boss");
  co_await named;
  // 5-6. Both leaders walk to the centre and meet.
  if (!platform || !leader) co_return;
  const tk::Vec2 centre = platform->GetPos();
  leader->MoveToPosition(centre, 1.4f, nullptr, 0.03f);
  for (size_t i = 1; i < characters.size(); ++i)
    if (characters[i] && !characters[i]->isDead) characters[i]->FollowPoint(leader.get());
  tk::Ref<Character> boss(bossGroup->GetLeader());
  if (boss) boss->MoveToPosition(centre, 1.4f, nullptr, 0.03f);
  // Starting one unit either side of the centre at equal speed, each leader covers about 0.75
  // before the gap falls to 0.5. Losing either one also ends the loop.
  while (leader && boss && Distance(leader->transform().position(), boss->transform().position()) > 0.5f)
    co_await tk::NextFrame();
  if (leader) leader->Stop2();
  if (boss) boss->Stop2();
  BattleFx::PlayEffect(kEffectMeet, centre);
  if (GroupManager* registry = Registry()) registry->isFinal = false;
}
