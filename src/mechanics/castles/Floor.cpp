// One storey of a castle; see Floor.h.
#include "mechanics/castles/Floor.h"

#include <algorithm>

#include "battle/Character.h"
#include "battle/GroupManager.h"
#include "battle/LevelContext.h"
#include "battle/WaitFor.h"
#include "mechanics/castles/Castle.h"
#include "mechanics/castles/CastleManager.h"
#include "mechanics/castles/Roof.h"
#include "mechanics/hints/HintManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "presentation/camera/CameraShake.h"

TK_REGISTER_COMPONENT(Floor) {
  t.Field("connectedFloors", &Floor::connectedFloors).Field("group", &Floor::group);
  t.Field("isBased", &Floor::isBased).Field("castle", &Floor::castle);
  t.Field("holder", &Floor::holder).Field("main", &Floor::main);
  t.Field("dirtPs", &Floor::dirtPs).Field("breakPS", &Floor::breakPS).Field("selectPS", &Floor::selectPS);
  t.Field("handTut", &Floor::handTut).Field("handTut2", &Floor::handTut2);
  t.Field("isDown", &Floor::isDown).Field("timer", &Floor::timer).Field("id", &Floor::id);
  t.Op("TouchDown", &Floor::TouchDown).Op("TouchUp", &Floor::TouchUp).Op("Tap", &Floor::Tap);
  t.Op("CanBeAttacked", &Floor::CanBeAttacked).Op("Hide", &Floor::Hide);
  t.Runtime({"group", "castle", "isDown", "timer", "id"});
}

namespace {
// The effect's object is switched on first, since an inactive one would not show. A missing effect
// is skipped.
void Play(const tk::Ref<tk::ParticleSystem>& ps) {
  if (ps) {
    ps->gameObject()->SetActive(true);
    ps->Play();
  }
}
}  // namespace

// A floor without a separate holder carries its crowd directly.
void Floor::Start() {
  if (!holder) holder = gameObject();
  StartSequence(DoSetUp());
}

// Adopts the crowd nearest to this floor once the castle has had time to stack its floors; if none
// is found, the floor stays empty.
tk::Sequence Floor::DoSetUp() {
  co_await tk::NextFrame();
  co_await tk::NextFrame();
  GroupManager* gm = Registry();
  CharacterGroup* found = gm ? gm->FindNearest(FloorPosition()) : nullptr;
  if (!found) co_return;
  RegisterGroup(found);
  // An allied crowd that is neither tied nor a pickup turns its floor into a base, from which
  // every other held floor is in reach.
  if (found->isAlly && !found->isTied && !found->IsPickup()) isBased = true;
  found->connectedFloor = tk::Ref<tk::Component>(this);
  // Comes after RegisterGroup, because the local position is measured from the holder that has
  // just become the parent.
  found->transform().SetLocalPosition({0, CharacterGroup::kFloorStand});
  if (Character* leader = found->GetLeader()) {
    // The followers keep their places round the leader.
    const tk::Vec2 shift = -leader->transform().localPosition();
    // The shift is taken before the loop, which moves the leader as well. A leader at x 0.3 ends
    // at 0 and a follower at 0.8 ends at 0.5.
    for (auto& c : found->characters)
      if (c) c->transform().SetLocalPosition(c->transform().localPosition() + shift);
  }
}

// Null is ignored, so emptying a floor takes ClearGroup.
void Floor::RegisterGroup(CharacterGroup* g) {
  if (!g) return;
  group = g;
  if (holder) g->gameObject()->SetParent(holder.get(), true);
}

void Floor::Hide() {
  if (main) main->SetActive(false);
  // When the holder is the floor's own object it stays on, leaving only the drawing hidden.
  if (holder && holder.get() != gameObject()) holder->SetActive(false);
}

void Floor::ShowDirt() { Play(dirtPs); }
void Floor::ShowBreak() { Play(breakPS); }

GroupManager* Floor::Registry() const {
  LevelContext* level = LevelContext::Find(*this);
  return level ? level->FindGroups() : nullptr;
}

// Prefers the registry's hero crowd if it really is one, then the first hero crowd in the list.
// Null when there is no registry or no such crowd.
CharacterGroup* Floor::Heroes() const {
  GroupManager* gm = Registry();
  if (!gm) return nullptr;
  // A shield on a floor registers as an untied ally too: the heroes are the hero crowd.
  if (gm->heroGroup && gm->heroGroup->IsHeroGroup()) return gm->heroGroup.get();
  for (auto& g : gm->groups)
    if (g && g->IsHeroGroup()) return g.get();
  return nullptr;
}

CastleManager* Floor::Manager() const { return gameObject()->GetComponentInParent<CastleManager>(); }

bool Floor::InputOpen() const {
  GroupManager* gm = Registry();
  LevelContext* level = LevelContext::Find(*this);
  return gm && gm->canDrag && !(level && level->LevelEnded());
}

// Counts only while a press is held, which gives TouchUp the length of the press.
void Floor::Update() {
  if (isDown) timer += scene()->time().deltaTime;
}

void Floor::TouchDown() {
  if (!InputOpen()) return;
  isDown = true;
  timer = 0;
}

void Floor::TouchUp() {
  // A release without an accepted press is dropped, and so is one whose input closed in the
  // meantime. Clearing the flag stops the timer.
  if (!InputOpen() || !isDown) {
    isDown = false;
    return;
  }
  isDown = false;
  if (timer >= kLongPress) return;  // a long press does nothing
  Select();
}

// No frame passes between the two calls, so the timer stays at 0 and the long press limit cannot
// reject it.
void Floor::Tap() {
  TouchDown();
  TouchUp();
}

// Needs open input, a crowd here that is not the heroes, and living heroes standing on a known
// floor. From a base any such floor will do; otherwise this floor's own list must contain the
// heroes' floor.
bool Floor::CanBeAttacked() const {
  if (!InputOpen() || !group) return false;
  CharacterGroup* hero = Heroes();
  if (!hero || group.get() == hero || hero->isDead) return false;
  // The crowd keeps its floor as a plain component, so the cast also rejects heroes standing on no
  // floor.
  auto* from = dynamic_cast<Floor*>(hero->connectedFloor.get());
  if (!from) return false;
  if (from->isBased) return true;
  return std::any_of(connectedFloors.begin(), connectedFloors.end(), [&](auto& f) { return f.get() == from; });
}

void Floor::Select() {
  if (!CanBeAttacked()) {
    LevelContext::Of(*this).ShowQuickMessage("/Common/GameText6");
    return;
  }
  GroupManager* gm = Registry();
  Play(selectPS);
  // Closed before the strike begins, so further taps are refused until canDrag is set again.
  // CanBeAttacked has just shown that both the registry and the heroes exist.
  gm->canDrag = false;
  if (HintManager::Instance) HintManager::Instance->AddStep(id);
  Heroes()->Attack(static_cast<IFloor*>(this));
  StartSequence(DoWatchAttack());
  // The second hand follows only if the first was showing, so this runs for the tutorial's opening
  // tap and not for later ones.
  if (handTut && handTut->activeSelf()) {
    handTut->SetActive(false);
    if (handTut2) StartSequence(DoShowSecondHand());
  }
}

tk::Sequence Floor::DoWatchAttack() {
  // A strike that cannot end (its crowd gone, a castle that never settles) reopens input.
  bool timedOut = false;
  // The wait is over when input is open again, the level has ended or the registry is gone. Only
  // running past 30 seconds sets the timeout flag.
  tk::Sequence watch = WaitFor(*this, [this] {
    GroupManager* gm = Registry();
    LevelContext* level = LevelContext::Find(*this);
    return !gm || gm->canDrag || (level && level->LevelEnded());
  }, kAttackTimeout, "the castle strike to end", &timedOut);
  co_await watch;
  if (timedOut)
    if (GroupManager* gm = Registry()) {
      tk::Log::Error("castles", gameObject()->Path() + ": the strike did not end; input opens again");
      gm->canDrag = true;
    }
}

// Waits until the strike has given input back, then shows the hand unless the level ended
// meanwhile.
tk::Sequence Floor::DoShowSecondHand() {
  co_await tk::NextFrame();
  co_await tk::Until([this] {
    GroupManager* gm = Registry();
    return !gm || gm->canDrag;
  });
  LevelContext* level = LevelContext::Find(*this);
  if (handTut2 && !(level && level->LevelEnded())) handTut2->SetActive(true);
}

// Eases like the roof in Castle::DoCollapse: a drop of 1.14 takes about 18 frames, and the last
// bit is set exactly so that errors do not add up over several collapses.
tk::Sequence Floor::DoFall(tk::Vec2 target) {
  ShowBreak();
  while ((transform().position() - target).Length() > 0.025f) {
    transform().SetPosition(target + (transform().position() - target) * 0.8f);
    co_await tk::NextFrame();
  }
  transform().SetPosition(target);
  ShowDirt();
  if (CameraShake::Instance) CameraShake::Instance->Shake(0.03f, 0.15f);
}

// ---- IFloor ----

void Floor::SettleCastle(std::function<void(bool)> settled) {
  if (castle)
    castle->CheckForEmptyFloor(std::move(settled));
  else if (settled)
    settled(true);
}

// A floor without a castle never counts as clear.
bool Floor::IsCastleClear() const { return castle && castle->IsClear(); }

// The floor becomes a base even when it has no castle. The ally flag changes before the roof is
// set up again, so the roof is handed a castle already marked as the heroes'.
void Floor::TakeCastle() {
  isBased = true;
  if (!castle) return;
  castle->isAlly = true;
  if (castle->roof) castle->roof->SetUp(castle.get());
}

// Outside a manager it returns false, the same answer as when the row slides on.
bool Floor::MoveToNext() {
  if (CastleManager* m = Manager()) return m->MoveToNext();
  tk::Log::Error("castles", gameObject()->Path() + ": a floor outside a CastleManager");
  return false;
}
