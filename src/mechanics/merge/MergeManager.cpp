/*
 * Runs a merge play from layout to outcome. SetUp stops what an earlier play left running,
 * restores the arena and places the record's cells; OnSelected then grows or shortens the chain in
 * list, and OnAttack either resets it or starts DoFight, which reports a win or loss to the level
 * context. The result rests on chain length times heroHP against bossHP; walks, creeps and bars
 * only show it. isAttacking closes the board from the commit until the next SetUp and also ends
 * the hint loop.
 */
#include "mechanics/merge/MergeManager.h"

#include <algorithm>

#include "battle/BattleFx.h"
#include "battle/LevelContext.h"
#include "mechanics/hints/HintManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "presentation/camera/CameraShake.h"
#include "presentation/effects/FlyEffect.h"

namespace {
constexpr const char* kLog = "merge";
float Draw(float a, float b) { return tk::Random::Global().Range(a, b); }
}  // namespace

TK_REGISTER_COMPONENT(MergeManager) {
  t.Field("isDown", &MergeManager::isDown).Field("cells", &MergeManager::cells).Field("width", &MergeManager::width);
  t.Field("height", &MergeManager::height).Field("scale", &MergeManager::scale);
  t.Field("scaleMultiply", &MergeManager::scaleMultiply).Field("bossHP", &MergeManager::bossHP);
  t.Field("heroHP", &MergeManager::heroHP).Field("selectSFXs", &MergeManager::selectSFXs);
  t.Field("fightSFXs", &MergeManager::fightSFXs).Field("battleSFXs", &MergeManager::battleSFXs);
  t.Field("hurtSFXs", &MergeManager::hurtSFXs).Field("winSFXs", &MergeManager::winSFXs);
  t.Field("appearSFX", &MergeManager::appearSFX).Field("list", &MergeManager::list).Field("maxHero", &MergeManager::maxHero);
  t.Field("hero", &MergeManager::hero).Field("boss", &MergeManager::boss).Field("door1", &MergeManager::door1);
  t.Field("door2", &MergeManager::door2).Field("tutObj", &MergeManager::tutObj).Field("ps", &MergeManager::ps);
  t.Field("hintLine", &MergeManager::hintLine).Field("totalHero", &MergeManager::totalHero);
  t.Field("currentSelectedCell", &MergeManager::currentSelectedCell).Field("isAttacking", &MergeManager::isAttacking);
  t.Field("creeps", &MergeManager::creeps).Field("flyEffect", &MergeManager::flyEffect).Field("level", &MergeManager::level);
  t.Op("Init", &MergeManager::Init).Op("OnAttack", &MergeManager::OnAttack).Op("UpdateHP", &MergeManager::UpdateHP);
  t.Op("ShowHint", &MergeManager::ShowHint).Op("PlayRandomSFX", &MergeManager::PlayRandomSFX);
  t.Op("ChainIds", &MergeManager::ChainIds).Op("CellPosition", &MergeManager::CellPosition);
  t.Op("CanTouch", &MergeManager::CanTouch);
  t.Runtime({"isDown", "width", "height", "scaleMultiply", "bossHP", "heroHP", "list", "maxHero", "totalHero",
             "currentSelectedCell", "isAttacking", "level"});
}

void MergeManager::Awake() {
  if (!Instance) Instance = this;
}

void MergeManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MergeManager::Init() {
  Instance = this;
  for (auto& c : cells)
    if (c) c->Deactive();
}

Cell* MergeManager::CellAt(int id) const {
  // A cell the present record does not use may still carry the id of an earlier play, so the cell
  // must also be active.
  for (const auto& c : cells)
    if (c && c->id == id && c->gameObject()->activeSelf()) return c.get();
  return nullptr;
}

void MergeManager::ResetFighters() {
  if (door1) door1->transform().SetLocalPosition(door1Pos);
  if (door2) door2->transform().SetLocalPosition(door2Pos);
  if (hero && initPos.size() > 0) {
    hero->transform().SetPosition(initPos[0]);
    hero->Idle();
    hero->Clear();
    hero->SetScale(1);
  }
  if (boss && initPos.size() > 1) {
    boss->transform().SetPosition(initPos[1]);
    boss->Clear();
    boss->Idle();
  }
  for (size_t i = 0; i < creeps.size(); ++i) {
    if (!creeps[i]) continue;
    creeps[i]->Clear();
    if (initPos.size() > i + 2) creeps[i]->transform().SetPosition(initPos[i + 2]);
    creeps[i]->gameObject()->SetActive(false);
  }
}

// The order matters: sequences stop first, so an old fight cannot move the restored fighters or
// report into the new play, and the positions are noted before ResetFighters reads them.
void MergeManager::SetUp(const LevelMergeData& data) {
  // 1. Stop the fight, the doors and the hint; the first time, note where everything stands.
  StopAllSequences();
  isAttacking = false;
  isDown = false;
  level = data.level;
  // Noted once only: later plays begin with fighters and doors where the last fight left them, and
  // noting those would lose the authored places.
  if (!isInit) {
    isInit = true;
    initPos.clear();
    // A missing fighter still takes an entry, which keeps the later indices in step.
    initPos.push_back(hero ? hero->transform().position() : tk::Vec2{});
    initPos.push_back(boss ? boss->transform().position() : tk::Vec2{});
    for (auto& c : creeps) initPos.push_back(c ? c->transform().position() : tk::Vec2{});
    if (door1) door1Pos = door1->transform().localPosition();
    if (door2) door2Pos = door2->transform().localPosition();
  }
  // 2. The tutorial on the first merge level; the arena as it was.
  if (tutObj) tutObj->SetActive(data.level == 51);
  ResetFighters();
  // 3. Size and pitch; the board's centre one pitch above its origin.
  width = data.width;
  height = data.height;
  bossHP = data.bossHealth;
  scaleMultiply = height == 5 ? 0.85f : 1.0f;
  list.clear();
  currentSelectedCell = nullptr;
  const float p = scale * scaleMultiply;
  // The first column's x, which centres the columns on 0. With width 6 and p 0.68 (0.8 * 0.85) it
  // is 0.34 - 2.04 = -1.7, and the sixth column lands on 1.7.
  const float left = width % 2 ? -float(width / 2) * p : p / 2 - float(width / 2) * p;
  // The first row's y; rows go down from it. Height 5 with p 0.68 gives 2.04 and a last row at
  // -0.68, so the middle is 0.68, one pitch.
  const float top = height % 2 ? p + float(height / 2) * p : p / 2 + float(height / 2) * p;
  // 4. Every cell of the record, column by column; the rest stay hidden.
  for (auto& c : cells)
    if (c) c->Deactive();
  if (int(cells.size()) < data.Cells())
    tk::Log::Error(kLog, "level " + std::to_string(data.level) + ": the board has " + std::to_string(cells.size()) +
                             " cells, fewer than its " + std::to_string(data.Cells()) + "; the rest are left out");
  int count = 0;
  // Null off the board, so edge cells get null neighbours. Without the row check, row 5 of column
  // 0 at height 5 would yield id 5, the top cell of column 1.
  auto at = [&](int c, int r) -> Cell* {
    if (c < 0 || r < 0 || c >= width || r >= height) return nullptr;
    const size_t id = size_t(r + height * c);
    return id < cells.size() ? cells[id].get() : nullptr;
  };
  for (int c = 0; c < width; ++c) {
    for (int r = 0; r < height; ++r) {
      // Ids run down each column: with height 5, column 2 and row 3 give 13. firstCell and TypeAt
      // use the same numbering.
      const int id = r + height * c;
      Cell* cell = at(c, r);
      if (!cell) continue;
      cell->id = id;
      cell->SetUp({left + float(c) * p, top - float(r) * p}, id == data.firstCell, data.TypeAt(id), scaleMultiply,
                  data.heroHealth);
      cell->SetNeighbor(at(c, r - 1), at(c, r + 1), at(c + 1, r), at(c - 1, r));
      if (data.TypeAt(id) == LevelMergeData::kHero) ++count;
    }
  }
  // The tutorial hand presses the start cell.
  if (tutObj && tutObj->activeSelf())
    if (const Cell* start = CellAt(data.firstCell)) tutObj->transform().SetLocalPosition(start->transform().localPosition());
  // 5. The bars and the hint line.
  totalHero = count;
  heroHP = data.heroHealth;
  // Set before the two SetHP calls, which both pass maxHero on. Only kHero cells count: 12 of them
  // at 10 health give 120.
  maxHero = count * heroHP;
  SetHP(0, 2);
  SetHP(bossHP, 3);
  if (hintLine) hintLine->SetPositionCount(0);
  // 6. The creeps wear the armour of the hero cells' look.
  for (auto& c : creeps)
    if (c) c->shieldLevel = Cell::LevelOf(heroHP);
}

void MergeManager::SetHP(int hp, int index) {
  if (LevelContext* ctx = LevelContext::Find(*this)) ctx->SetHP(hp, maxHero, index, false, 0, 1);
}

// Refuses during a fight, and also while a chain exists but isDown is false. A missing or retired
// level context or an ended level refuses too.
bool MergeManager::CanTouch() const {
  if (isAttacking || (!list.empty() && !isDown)) return false;
  const LevelContext* ctx = LevelContext::Find(gameObject());
  return ctx && !ctx->IsRetired() && !ctx->LevelEnded();
}

bool MergeManager::Check(const Cell* cell) const {
  return !list.empty() && currentSelectedCell && currentSelectedCell->Contains(cell);
}

// Adjacency is not tested here: any cell not yet chained is appended, so the caller must settle it
// first, as Check can.
void MergeManager::OnSelected(Cell* cell) {
  if (!cell) return;
  const auto found = std::find_if(list.begin(), list.end(), [&](const tk::Ref<Cell>& c) { return c.get() == cell; });
  if (found != list.end()) {
    // Back onto the cell before the last: that step is undone. Any other chained cell: nothing.
    if (list.size() > 1 && list[list.size() - 2].get() == cell) {
      if (list.back()) list.back()->DeSelect();
      list.pop_back();
      currentSelectedCell = cell;
    }
    UpdateHP();
  } else {
    list.push_back(tk::Ref<Cell>(cell));
    currentSelectedCell = cell;
    FlyEffect* fly = flyEffect ? flyEffect.get() : FlyEffect::Instance;
    // The callback tests this Ref, as it may run after the board is gone. It reads the chain
    // length when it runs, so a step back taken meanwhile is counted.
    tk::Ref<MergeManager> self(this);
    if (fly)
      fly->SetUp(cell->transform().position(), 0, [self] {
        if (self) self->UpdateHP();
      });
    else
      UpdateHP();
  }
  // The clip index is the chain length, so the first cell plays entry 1; a length beyond the list
  // is silent.
  if (list.size() < selectSFXs.size()) BattleFx::PlayClip(selectSFXs[list.size()], 1);
  // Grows with the chain: 3 of 12 hero cells give 3 / 12 + 1 = 1.25. The totalHero test avoids a
  // division by zero.
  if (hero && totalHero > 0) hero->SetScale(float(list.size()) / float(totalHero) + 1);
  if (tutObj && tutObj->activeSelf() && list.size() > 1) tutObj->SetActive(false);
}

void MergeManager::UpdateHP() { SetHP(heroHP * int(list.size()), 2); }

void MergeManager::OnAttack() {
  if (isAttacking) return;
  if (list.size() < 2) {
    isDown = false;
    // Emptied before UpdateHP, so the hero bar falls to 0. isAttacking stays false, which leaves
    // the board open to a new chain.
    list.clear();
    if (currentSelectedCell) currentSelectedCell->DeSelect();
    currentSelectedCell = nullptr;
    if (hero) hero->SetScale(1);
    UpdateHP();
    return;
  }
  // Set before the fight starts, so a repeated release returns at the top, CanTouch refuses and
  // DoHint ends its loop.
  isAttacking = true;
  PlayRandom(battleSFXs);
  isDown = false;
  if (ps) ps->Play();
  fight_ = StartSequence(DoFight());
  if (HintManager* hints = HintManager::Instance; hints && hints->isMakingHint)
    for (const auto& c : list)
      if (c) hints->AddStep(c->id);
  if (hintLine) hintLine->SetPositionCount(0);
}

tk::Sequence MergeManager::DoOpenDoors() {
  if (!door1 || !door2) co_return;
  const float d = scene() ? scene()->time().deltaTime : 1.0f / 60;
  while (door1 && door2 && door1->transform().localPosition().x > -2) {
    door1->transform().SetLocalPosition(door1->transform().localPosition() - tk::Vec2{d, 0});
    door2->transform().SetLocalPosition(door2->transform().localPosition() + tk::Vec2{d, 0});
    co_await tk::NextFrame();
  }
}

tk::Sequence MergeManager::DoFight() {
  // 1. Doors, fighters ready, the camera on the arena.
  doors_ = StartSequence(DoOpenDoors());
  if (hero) hero->ReadyFight();
  if (boss) boss->ReadyFight();
  if (CameraShake::Instance) CameraShake::Instance->ZoomIn(kZoomAt, kZoomSize);
  // Both powers are fixed here and decide the result; the countdown works on float copies. A chain
  // of 5 at 10 health is 50, which beats a boss of 30 and brings up to four creeps, while a losing
  // hero brings one at most.
  const int heroPower = int(list.size()) * heroHP;
  const int bossPower = bossHP;
  const size_t active = std::min(creeps.size(), size_t(bossPower < heroPower ? 4 : 1));
  // 2. The creeps come in, one after another.
  for (size_t i = 0; i < creeps.size(); ++i) {
    HeroCreep* creep = creeps[i].get();
    if (!creep) continue;
    if (i < active) {
      BattleFx::PlayClip(appearSFX, 1);
      BattleFx::PlayEffect(kEffectAppear, creep->transform().position());
      creep->gameObject()->SetActive(true);
      creep->Idle();
    } else {
      creep->gameObject()->SetActive(false);
    }
    co_await tk::Wait(Draw(0, 0.2f));
  }
  co_await tk::Wait(1);
  // 3. Everyone walks to the middle; each fights once there.
  bossArrived_ = !boss;
  if (boss) {
    tk::Ref<EnemyBoss> b(boss);
    tk::Ref<MergeManager> self(this);
    boss->MoveToPosition(kBossSpot, kWalkSpeed, [b, self](bool) {
      if (self) self->bossArrived_ = true;
      if (b) b->Fight();
    }, 0.03f);
  }
  if (hero) {
    tk::Ref<Hero> h(hero);
    hero->MoveToPosition(kHeroSpot, kWalkSpeed, [h](bool) { if (h) h->Fight(); }, 0.03f);
  }
  for (size_t i = 0; i < active; ++i) {
    if (!creeps[i]) continue;
    tk::Ref<HeroCreep> c(creeps[i]);
    const tk::Vec2 spot{0.3f + Draw(-0.2f, 0.2f), 1.7f + Draw(-0.15f, 0.3f)};
    creeps[i]->MoveToPosition(spot, kWalkSpeed, [c](bool) { if (c) c->Fight(); }, Draw(0.1f, 0.4f));
  }
  // The boss's walk is a few seconds at most; a lost callback must not hold the board for ever.
  for (float waited = 0; !bossArrived_ && waited < 10; waited += scene()->time().deltaTime) co_await tk::NextFrame();
  // 4. The bars count down together; the weaker side reaches 0 after 2.2 s.
  BattleFx::PlayEffect(kEffectFight, kFightFx);
  PlayRandom(fightSFXs);
  float h = float(heroPower), b = float(bossPower);
  // One rate for both bars, set by the smaller power: 50 against 30 gives 30 / 2.2, about 13.6 a
  // second, so after 2.2 s the boss is at 0 and the hero near 20. If either power is 0 the loop
  // does not run.
  const float rate = std::min(h, b) / kCountDown;
  for (float t = 0; t < kCountDownCap && h > 0 && b > 0; t += scene()->time().deltaTime) {
    SetHP(int(h), 2);
    SetHP(int(b), 3);
    const float dt = scene()->time().deltaTime;
    h = std::max(0.0f, h - rate * dt);
    b = std::max(0.0f, b - rate * dt);
    co_await tk::NextFrame();
  }
  // 5. The outcome: the hero must beat the boss's health; equal powers lose.
  if (bossPower < heroPower) {
    // Writes the exact remainder, 50 - 30 = 20, since the loop shows truncated values from before
    // its last step.
    SetHP(heroPower - bossPower, 2);
    SetHP(0, 3);
    PlayRandom(winSFXs);
    if (hero) hero->Joy();
    if (boss) boss->Die("die2");
    for (size_t i = 0; i < active; ++i)
      if (creeps[i]) creeps[i]->Joy();
    co_await tk::Wait(0.6f);
    LevelContext::Of(*this).FinishLevel();
  } else {
    SetHP(0, 2);
    SetHP(bossPower - heroPower, 3);
    PlayRandom(hurtSFXs);
    if (hero) hero->Die("die");
    for (size_t i = 0; i < active; ++i) {
      if (creeps[i]) creeps[i]->Die("die");
      co_await tk::Wait(Draw(0, 0.5f));
    }
    if (boss) boss->Joy();
    co_await tk::Wait(0.6f);
    LevelContext::Of(*this).LoseLevel();
  }
}

void MergeManager::PlayRandom(const std::vector<std::string>& clips) {
  if (clips.empty()) return;
  BattleFx::PlayClip(clips[size_t(tk::Random::Global().Range(0, int(clips.size())))], 1);
}

void MergeManager::PlayRandomSFX(int type) {
  // The names cross: kRandomBattle plays fightSFXs, the clips of the clash, and kRandomStart plays
  // battleSFXs, the clips OnAttack plays at the commit.
  switch (type) {
    case BattleFx::kRandomBattle: return PlayRandom(fightSFXs);
    case BattleFx::kRandomStart: return PlayRandom(battleSFXs);
    case BattleFx::kRandomHurt: return PlayRandom(hurtSFXs);
    case BattleFx::kRandomWin: return PlayRandom(winSFXs);
    default: return;
  }
}

std::vector<int> MergeManager::ChainIds() const {
  std::vector<int> ids;
  for (const auto& c : list)
    if (c) ids.push_back(c->id);
  return ids;
}

tk::Vec2 MergeManager::CellPosition(int id) const {
  const Cell* c = CellAt(id);
  return c ? c->transform().position() : tk::Vec2{};
}

void MergeManager::ShowHint() {
  const HintData* record = HintManager::Instance ? HintManager::Instance->GetHint(level) : nullptr;
  if (!record || record->steps.empty()) {
    tk::Log::Info(kLog, "level " + std::to_string(level) + " has no hint record");
    return;
  }
  if (hintLine) {
    hintLine->useWorldSpace = true;
    hintLine->SetPositionCount(0);
    for (int id : record->steps)
      if (const Cell* c = CellAt(id)) hintLine->points.push_back(c->transform().position());
  }
  // A second call would otherwise leave two loops flashing the same cells.
  StopSequence(hint_);
  hint_ = StartSequence(DoHint(record->steps));
}

// Takes the steps by value, as the sequence runs on after ShowHint has returned and must not
// depend on its record pointer.
tk::Sequence MergeManager::DoHint(std::vector<int> steps) {
  while (!isAttacking) {
    for (int id : steps) {
      if (isAttacking) break;
      Cell* c = CellAt(id);
      if (c && c->HighLight()) co_await tk::Wait(0.3f);
    }
    if (isAttacking) break;
    // Also guarantees a wait in each round: if no cell accepted the highlight, the loop would
    // otherwise spin without giving the frame back.
    co_await tk::Wait(0.5f);
  }
  for (int id : steps)
    if (Cell* c = CellAt(id)) c->UndoHighLight();
}
