// The weapon strikes of CharacterGroup (the big sword and the hammer) and its contact with
// collectables; the rest of the class is in CharacterGroup.cpp.
#include <functional>
#include <vector>

#include "battle/BattleFx.h"
#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/CollectableObject.h"
#include "battle/GroupManager.h"
#include "battle/LevelContext.h"
#include "battle/NumberInfo.h"
#include "platform/core/Random.h"

namespace {
constexpr int kSfxThunderCharge = 33, kSfxThunderStorm = 34, kSfxLightningZap = 35;
constexpr int kSfxTeleport1 = 37, kSfxTeleport2 = 38, kSfxComboSlice = 39;
constexpr int kEffectHit = 2, kEffectBlink = 6, kEffectLightning = 8;

void PlayAnim(Character* c, const std::string& name, bool loop) {
  if (c && c->anim) c->anim->SetAnimation(0, name, loop);
}
void QueueAnim(Character* c, const std::string& name, bool loop, float delay) {
  if (c && c->anim) c->anim->AddAnimation(0, name, loop, delay);
}
}  // namespace

void CharacterGroup::PlanCollectables(const std::function<bool(tk::Vec2)>& reachable) {
  collectables.clear();
  GroupManager* registry = Registry();
  if (!isAlly || !registry) return;
  for (auto& c : registry->collectables)
    if (c && !c->IsDead() && reachable(c->transform().position())) collectables.push_back(c);
}

bool CharacterGroup::CheckCollectables() {
  const tk::Vec2 here = LeaderPosition();
  for (auto& c : std::vector<tk::Ref<CollectableObject>>(collectables)) {  // collecting may change the list
    if (!c || c->IsDead() || (c->transform().position() - here).Length() >= range) continue;
    // The crowd's move ends at the pickup: no fight, nothing for the registry to resolve.
    for (auto& f : characters)
      if (f && !f->isDead) f->Stop2();
    isMoving = false;
    if (GroupManager* registry = Registry())
      std::erase_if(registry->movingGroups, [this](auto& g) { return g.get() == this; });
    collectables.clear();
    c->OnCollect();
    return true;
  }
  return false;
}

void CharacterGroup::UseBigSword() { StartSequence(DoUseBigSword()); }

void CharacterGroup::UseHammer() { StartSequence(DoUseHammer()); }

namespace {
// Closes or opens every input of the play: pins and ropes, the level's own, the route gate. (A
// strike ends with the route re-check instead, which opens the gate once the links are offered.)
void SetInput(CharacterGroup& group, GroupManager* registry, bool open) {
  if (registry) registry->canDrag = open;
  LevelContext::Of(group).SetCanDrawPin(open);
  LevelContext::Of(group).PlatformSetCanMove(open);
}

// After a strike: crowds brought to nothing are beaten, the level is judged, and a level that goes
// on offers its platforms again.
void AfterStrike(CharacterGroup& group, GroupManager* registry) {
  bool beaten = false;
  if (registry)
    for (auto& g : registry->groups)
      if (g && !g->isAlly && g->amount <= 0) g->isDead = beaten = true;  // emptied by the strike
  if (registry && beaten && registry->CheckWin(false)) return;
  if (LevelContext::Of(group).Kind() &&
      LevelContext::Of(group).Kind()->HowMoveEnds() == LevelKind::MoveEnd::RouteFinish)
    LevelContext::Of(group).PlatformRecheckHero();
}

// After a strike on a grid level that goes on: every crowd plans again (a path the strike left
// open is walked at once) and input opens when nobody sets off.
void ReplanAfterStrike(CharacterGroup& group, GroupManager* registry) {
  const LevelKind* kind = LevelContext::Of(group).Kind();
  if (!registry || !kind || kind->HowMoveEnds() != LevelKind::MoveEnd::GridCheck) return;
  if (LevelContext::Of(group).LevelEnded()) return;
  registry->OnRefresh();
}
}  // namespace

tk::Sequence CharacterGroup::DoUseBigSword() {
  // 1. The badge hides; the end of move leaves the platforms to the strike.
  GroupManager* registry = Registry();
  HideNumber();
  if (registry) registry->byPassRecheck = true;
  co_await tk::NextFrame();
  // 2. Input closes; the boss crowd and the heroes' leader.
  SetInput(*this, registry, false);
  BattleFx::PlaySfx(*this, kSfxThunderCharge, 1);
  tk::Ref<CharacterGroup> boss;
  tk::Ref<Character> hero;
  if (registry)
    for (auto& g : registry->groups) {
      if (!g) continue;
      if (!g->isAlly && g->LeaderIsBoss()) boss = g;
      if (g->IsHeroGroup() && g->GetLeader()) hero = g->GetLeader();
    }
  if (!boss || !hero || !boss->GetLeader()) {
    // Nobody to strike: the sword is spent and the move ends as usual.
    if (numberInfo) numberInfo->Show();
    if (registry) registry->byPassRecheck = false;
    AfterStrike(*this, registry);
    if (registry) registry->canDrag = true;
    LevelContext::Of(*this).SetCanDrawPin(true);
    ReplanAfterStrike(*this, registry);
    co_return;
  }
  PlayAnim(GetLeader(), "attack9", false);
  const tk::Vec2 home = hero->transform().position();
  const tk::Vec2 p = boss->LeaderPosition();
  co_await tk::Wait(1.0f);
  // 3-4. The leader blinks beside the boss.
  BattleFx::PlaySfx(*this, kSfxTeleport1, 1);
  co_await tk::Wait(0.15f);
  if (!hero || !boss || !boss->GetLeader()) co_return;
  BattleFx::PlayEffect(kEffectBlink, hero->transform().position());
  const float d = tk::Random::Global().Range(0.0f, 1.0f) > 0.5f ? -0.5f : 0.5f;
  hero->transform().SetPosition({p.x + d, p.y});
  const int facing = hero->transform().position().x < p.x ? 1 : -1;
  hero->SetFacing(facing);
  boss->GetLeader()->SetFacing(-facing);
  hero->turnAroundTimer = 9;
  PlayAnim(GetLeader(), "attack9_loop", false);
  PlayAnim(boss->GetLeader(), "die3", true);
  QueueAnim(boss->GetLeader(), "idle", true, 1.7f);
  BattleFx::PlaySfx(*this, kSfxTeleport2, 1);
  co_await tk::Wait(0.065f);
  // 5-6. Five hits of 20.
  BattleFx::PlaySfx(*this, kSfxComboSlice, 1);
  BattleFx::PlayEffect(kEffectHit, p + tk::Vec2{0, 0.3f});
  for (int i = 0; i < kSwordHits; ++i) {
    if (boss) boss->OnExplode(kSwordHit);
    co_await tk::Wait(i == kSwordHits - 1 ? 0.4f : 0.3f);
  }
  // 7-8. Home again.
  BattleFx::PlaySfx(*this, kSfxTeleport1, 1);
  if (hero) {
    hero->transform().SetPosition(home);
    PlayAnim(hero.get(), "attack9_end", true);
  }
  co_await tk::Wait(0.3f);
  if (hero) hero->Idle();
  if (numberInfo) numberInfo->Show();
  co_await tk::Wait(0.2f);
  // 9. Judged; input back.
  if (registry) registry->byPassRecheck = false;
  AfterStrike(*this, registry);
  if (registry) registry->canDrag = true;
  if (GetLeader()) GetLeader()->Idle();
  LevelContext::Of(*this).SetCanDrawPin(true);
  ReplanAfterStrike(*this, registry);
}

tk::Sequence CharacterGroup::DoUseHammer() {
  // 1-2. Input closes; the leader calls the thunder.
  GroupManager* registry = Registry();
  if (registry) registry->byPassRecheck = true;
  co_await tk::NextFrame();
  SetInput(*this, registry, false);
  if (GetLeader()) GetLeader()->SetFacing(1);
  BattleFx::PlaySfx(*this, kSfxThunderCharge, 1);
  PlayAnim(GetLeader(), "get_thunder", false);
  QueueAnim(GetLeader(), "attack8", false, 0);
  QueueAnim(GetLeader(), "idle_thunder", true, 0);
  co_await tk::Wait(1.6f);
  // 3. A bolt on every enemy crowd in turn.
  BattleFx::PlaySfx(*this, kSfxThunderStorm, 1);
  const tk::Vec2 from = LeaderPosition() + tk::Vec2{0.3f, 0};
  std::vector<tk::Ref<CharacterGroup>> enemies;
  if (registry)
    for (auto& g : registry->groups)
      if (g && !g->isAlly) enemies.push_back(g);
  for (auto& e : enemies) {
    if (!e) continue;
    const tk::Vec2 to = e->LeaderPosition() + tk::Vec2{0, 0.25f};
    BattleFx::PlayEffectTo(kEffectLightning, from, to);
    BattleFx::PlayEffectTo(kEffectLightning, from, to);
    e->Shock();
    co_await tk::Wait(0.1f);
  }
  // 4-5. The zap, then 10 to each.
  BattleFx::PlaySfx(*this, kSfxLightningZap, 1);
  co_await tk::Wait(1.0f);
  for (auto& e : enemies)
    if (e && !e->isDead) e->OnExplode(kHammerDamage);
  co_await tk::Wait(0.5f);
  // 6. Judged; input back.
  if (registry) registry->byPassRecheck = false;
  AfterStrike(*this, registry);
  if (registry) registry->canDrag = true;
  LevelContext::Of(*this).SetCanDrawPin(true);
  if (GetLeader()) GetLeader()->Idle();
  ReplanAfterStrike(*this, registry);
}
