// The castle moves of CharacterGroup (castle levels: the strike on a tapped floor and the jump
// to a floor); the rest of the class is in CharacterGroup.cpp. The floors answer through IFloor.
#include <memory>

#include "battle/BattleFx.h"
#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "battle/IFloor.h"
#include "battle/LevelContext.h"
#include "battle/NumberInfo.h"
#include "battle/WaitFor.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {
constexpr int kEffectHit = 2;       // the strike's hit on the defenders
constexpr int kEffectTeleport = 6;  // the flash where the striker appears
constexpr int kSfxTeleport1 = 37, kSfxTeleport2 = 38, kSfxComboSlice = 39;
constexpr float kSettleTimeout = 20.0f;  // longest wait for a castle to settle after a strike

IFloor* AsFloor(const tk::Ref<tk::Component>& c) { return dynamic_cast<IFloor*>(c.get()); }

// Plays `name` on `c` after `delay` seconds (a queued animation with a delay).
tk::Sequence PlayLater(tk::Ref<Character> c, float delay, std::string name) {
  // c is tested again after the wait, because the character may be gone by the time the delay is
  // over.
  co_await tk::Wait(delay);
  if (c) c->PlayAnimation(name, true);
}
template <class F>
void EachAlive(CharacterGroup& g, F&& f) {
  // Walks a copy of the list, so f may change g.characters without upsetting the loop.
  auto copy = g.characters;
  for (auto& c : copy)
    if (c && !c->isDead) f(*c);
}
}  // namespace

IFloor* CharacterGroup::ConnectedFloor() const { return AsFloor(connectedFloor); }

// Refuses a strike that has no floor, defenders or leader; since no sequence then runs to reopen
// dragging at its end, canDrag is set here.
void CharacterGroup::Attack(IFloor* floor) {
  if (!floor || !floor->FloorGroup() || !GetLeader()) {
    tk::Log::Error("battle", gameObject()->Path() + ": a castle strike without a floor, defenders or leader");
    if (GroupManager* gm = Registry()) gm->canDrag = true;
    return;
  }
  StartSequence(DoAttackFloor(tk::Ref<tk::Component>(floor->FloorComponent())));
}

// The floor travels as a component Ref and is turned back into an IFloor after waits, since a raw
// interface pointer would not show that the floor has gone.
tk::Sequence CharacterGroup::DoAttackFloor(tk::Ref<tk::Component> floorRef) {
  IFloor* floor = AsFloor(floorRef);
  tk::Ref<CharacterGroup> target(floor ? floor->FloorGroup() : nullptr);
  tk::Ref<Character> striker(GetLeader());
  if (!floor || !target || !striker || !target->GetLeader()) co_return;
  tk::Ref<Character> defender(target->GetLeader());
  const bool boss = target->LeaderIsBoss();
  // 1. The wind-up.
  if (boss) {
    striker->PlayAnimation("attack9", false);
    HideNumber();
    target->HideNumber();
    const int a = amount, b = target->amount;
    // The fifth argument is what each side keeps after an even exchange: 30 heroes against 12 give
    // 18 and 0, 12 against 30 give 0 and 18, and a tie gives 0 for both.
    LevelContext::Of(*this).SetHP(a, a, 2, true, a >= b ? a - b : 0, 1);
    LevelContext::Of(*this).SetHP(b, b, 3, true, a < b ? b - a : 0, 1);
  } else {
    striker->PlayAnimation("jump", false);
  }
  // Taken before the waits, so the landing spot and the hit effect stay put even if the defender
  // moves or goes.
  const tk::Vec2 p = defender->transform().position();
  co_await tk::Wait(1.0f);
  if (!striker || !target) co_return;
  BattleFx::PlaySfx(*this, kSfxTeleport1, 1);
  co_await tk::Wait(0.15f);
  if (!striker || !target) co_return;
  // The striker appears beside the defenders, and the two face each other.
  auto appear = [&] {
    const float d = tk::Random::Global().Range(0.0f, 1.0f) > 0.5f ? -0.5f : 0.5f;
    // One shift serves the whole crowd: with the striker at (1, 0), p at (4, 2) and d at -0.5 it
    // is (2.5, 2), and a follower at (0.5, 0) lands at (3, 2).
    const tk::Vec2 shift = tk::Vec2{p.x + d, p.y} - striker->transform().position();
    // The followers come along, keeping their places round the striker.
    EachAlive(*this, [&](Character& c) {
      c.transform().SetPosition(c.transform().position() + shift);
      c.time = 0;
    });
  };
  auto face = [&] {
    const int facing = striker->transform().position().x < p.x ? 1 : -1;
    striker->SetFacing(facing);
    if (defender) defender->SetFacing(-facing);
    striker->turnAroundTimer = 9;
  };
  if (boss) {
    // 2. The boss branch: a combo slice.
    target->Fight();
    BattleFx::PlayEffect(kEffectTeleport, striker->transform().position());
    appear();
    face();
    striker->PlayAnimation("attack9_loop", false);
    if (defender && defender->isBoss) {
      defender->PlayAnimation("die3", true);
      defender->StartSequence(PlayLater(defender, 1.7f, "idle"));
    }
    BattleFx::PlaySfx(*this, kSfxTeleport2, 1);
    co_await tk::Wait(0.065f);
    BattleFx::PlaySfx(*this, kSfxComboSlice, 1);
    BattleFx::PlayEffect(kEffectHit, p + tk::Vec2{0, 0.3f});
    co_await tk::Wait(1.5f);
    if (!striker) co_return;
    striker->PlayAnimation("attack9_end", true);
  } else {
    // 3. The plain branch: land beside them and fight.
    appear();
    striker->PlayAnimation("land", false);
    co_await tk::Wait(0.15f);
    if (!striker || !target) co_return;
    target->Fight();
    BattleFx::PlayEffect(kEffectTeleport, striker->transform().position());
    face();
    Fight();
    BattleFx::PlaySfx(*this, kSfxTeleport2, 1);
    co_await tk::Wait(0.065f);
    BattleFx::PlayRandomSfx(*this, BattleFx::kRandomBattle);
    BattleFx::PlayEffect(kEffectHit, p + tk::Vec2{0, 0.3f});
    co_await tk::Wait(1.3f);
    EachAlive(*this, [](Character& c) { c.Idle(); });
  }
  if (!target) co_return;
  // 4. The outcome, by number alone.
  const int a = amount, b = target->amount;
  GroupManager* gm = Registry();
  // Captives and shields on a floor are the heroes' side: they join (or multiply) the heroes.
  const bool friendly = target->isAlly;
  // A tie loses too: 10 against 10 kills both crowds, 10 against 14 lets the defenders win, and 14
  // against 10 goes on to pass the 10 to AddHero.
  if (!friendly && a <= b) {
    Die();
    if (a < b) {
      target->Win();
    } else {
      target->Die();
      target->HideNumber();
    }
    HideNumber();
    if (gm) gm->canDrag = false;
    co_await tk::Wait(0.2f);
    LevelContext::Of(*this).LoseLevel();
    co_return;
  }
  if (friendly) {
    OnCollide(target.get());
  } else {
    target->Die();
    target->HideNumber();
    Win();
    // b was copied before target->Die(), so the gain does not depend on what dying does to the
    // beaten crowd's amount.
    AddHero(b, 0);
  }
  // The old floor is emptied only while it still names this crowd; another crowd registered there
  // since must stay.
  if (IFloor* old = ConnectedFloor(); old && old->FloorGroup() == this) old->ClearGroup();
  floor = AsFloor(floorRef);
  if (!floor) co_return;
  connectedFloor = floorRef;
  floor->RegisterGroup(this);
  co_await tk::Wait(0.3f);
  if (!striker || !floorRef) co_return;
  // The striker walks onto the floor; then the castle settles.
  auto settled = std::make_shared<bool>(false);
  const tk::Vec2 stand = AsFloor(floorRef)->FloorPosition() + tk::Vec2{0, kFloorStand};
  tk::Ref<tk::Component> f = floorRef;
  // The flag is shared because the walk and the settling may report back after this sequence has
  // stopped waiting. A floor gone by the end of the walk sets it at once, as no castle is left to
  // answer.
  striker->MoveToPosition(stand, 2.0f, [f, settled](bool) {
    if (IFloor* fl = AsFloor(f))
      fl->SettleCastle([settled](bool) { *settled = true; });
    else
      *settled = true;
  }, 0.03f);
  tk::Sequence settle = WaitFor(*this, [settled] { return *settled; }, kSettleTimeout, "the castle to settle");
  co_await settle;
  if (boss) {
    if (defender) defender->Disappear2();
    LevelContext::Of(*this).HideHP();
    if (numberInfo) numberInfo->Show();
  }
  Win();
  floor = AsFloor(floorRef);
  gm = Registry();
  // Dragging reopens unless MoveToNext returns true; then it stays closed, the badge hides and the
  // striker jumps. A castle not yet clear hands the play straight back.
  if (floor && floor->IsCastleClear()) {
    floor->TakeCastle();
    co_await tk::Wait(0.2f);
    floor = AsFloor(floorRef);
    const bool won = floor && floor->MoveToNext();
    gm = Registry();
    if (won) {
      if (gm) gm->canDrag = false;
      HideNumber();
      if (striker) striker->PlayAnimation("jump", false);
    } else if (gm) {
      gm->canDrag = true;
    }
  } else if (gm) {
    gm->canDrag = true;
  }
}

void CharacterGroup::JumpToFloor(IFloor* floor) {
  if (floor) StartSequence(DoJumpToFloor(tk::Ref<tk::Component>(floor->FloorComponent())));
}

// Moves the crowd without a fight: the leader's jump plays first, then the floor link changes, and
// only then are positions shifted, so the crowd is registered before it appears there.
tk::Sequence CharacterGroup::DoJumpToFloor(tk::Ref<tk::Component> floorRef) {
  co_await tk::NextFrame();
  tk::Ref<Character> leader(GetLeader());
  if (!leader) co_return;
  leader->PlayAnimation("jump", false);
  co_await tk::Wait(0.6f);
  IFloor* floor = AsFloor(floorRef);
  if (!floor || !leader) co_return;
  // Skipped when the target is the floor already held, which would otherwise be cleared just
  // before registering again.
  if (IFloor* old = ConnectedFloor(); old && old != floor && old->FloorGroup() == this) old->ClearGroup();
  connectedFloor = floorRef;
  floor->RegisterGroup(this);
  leader->PlayAnimation("land", false);
  co_await tk::Wait(0.05f);
  floor = AsFloor(floorRef);
  if (!floor || !leader) co_return;
  BattleFx::PlaySfx(*this, kSfxTeleport1, 1);
  const tk::Vec2 at = floor->FloorPosition() + tk::Vec2{0, 0.18f};
  // Measured from the leader, so it lands 0.18 above the floor's position and the living followers
  // keep their places around it.
  const tk::Vec2 shift = at - leader->transform().position();
  EachAlive(*this, [&](Character& c) {
    c.transform().SetPosition(c.transform().position() + shift);
    c.time = 0;
  });
  BattleFx::PlayEffect(kEffectTeleport, at);
  co_await tk::Wait(1.0f);
  Joy();
}
