// The row of castles of a castle level; see CastleManager.h.
#include "mechanics/castles/CastleManager.h"

#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "battle/LevelContext.h"
#include "mechanics/castles/Castle.h"
#include "mechanics/castles/Floor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(CastleManager) {
  t.Field("castles", &CastleManager::castles).Field("allyCastle", &CastleManager::allyCastle);
  t.Field("index", &CastleManager::index);
  t.Op("MoveToNext", &CastleManager::MoveToNext).Op("IsSliding", &CastleManager::IsSliding);
  t.Op("CanTap", &CastleManager::CanTap);
  t.Runtime({"castles", "allyCastle", "index"});
}

namespace {
float Distance(tk::Vec2 a, tk::Vec2 b) { return (a - b).Length(); }

// Covers the fraction k of the remaining way, so movement slows near the target and callers need a
// distance limit to stop.
void StepToward(tk::Transform& t, tk::Vec2 target, float k) {
  const tk::Vec2 p = t.localPosition();
  t.SetLocalPosition(p + (target - p) * k);
}
}  // namespace

void CastleManager::Awake() { Instance = this; }

// Clears the pointer only if it still names this manager, so an old one going away cannot wipe out
// a newer one.
void CastleManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Collects the active castles in child order. With fewer than two there is nothing to take, so it
// logs, makes a lone castle the heroes' own and starts no slide.
void CastleManager::Start() {
  Instance = this;
  castles.clear();
  for (auto& child : gameObject()->children())
    if (child->activeSelf())
      if (Castle* c = child->GetComponent<Castle>()) castles.emplace_back(c);
  if (castles.size() < 2) {
    tk::Log::Error("castles", gameObject()->Path() + ": a castle level needs at least two castles, has " +
                                  std::to_string(castles.size()));
    if (!castles.empty()) allyCastle = castles[0];
    return;
  }
  // Floor ids (hint steps): castles in order, floors bottom first.
  int id = 0;
  // Two castles with 2 and 3 floors get ids 0 to 1 and 2 to 4. The castles' own floor lists are
  // filled a frame after they start, so AllFloors searches the hierarchy instead.
  for (Floor* f : AllFloors()) f->id = id++;
  castles[0]->isAlly = true;
  index = 0;
  slide_ = StartSequence(DoSlide());
}

Castle* CastleManager::GetNext() const {
  return index >= 0 && size_t(index) < castles.size() ? castles[size_t(index)].get() : nullptr;
}

// Keeps only floors that are direct children of their castle, in the order the search returns
// them.
std::vector<Floor*> CastleManager::AllFloors() const {
  std::vector<Floor*> out;
  for (auto& c : castles)
    if (c)
      for (auto* f : c->gameObject()->GetComponentsInChildren<Floor>(false))
        if (f->gameObject()->parent() == c->gameObject()) out.push_back(f);
  return out;
}

// A found registry implies a found level, so the level can be used without its own null test. The
// busy check covers every castle, since a collapse in one goes with growth in another.
bool CastleManager::CanTap() const {
  LevelContext* level = LevelContext::Find(*this);
  GroupManager* gm = level ? level->FindGroups() : nullptr;
  if (!gm || !gm->canDrag || level->LevelEnded() || IsSliding()) return false;
  for (auto& c : castles)
    if (c && c->IsBusy()) return false;
  return true;
}

// With three castles, the first capture makes index 1 and slides on, as castle 2 is still to be
// taken; the second makes index 2, which leaves no next castle, so the level finishes.
bool CastleManager::MoveToNext() {
  ++index;
  if (size_t(index) + 1 < castles.size()) {
    slide_ = StartSequence(DoSlide());
    return false;
  }
  LevelContext::Of(*this).FinishLevel();
  StartSequence(DoClosing());
  return true;
}

// At index 1, castle 0 heads off to x 10, castle 1 moves to the heroes' spot at 1.5 and castle 2
// comes to -1.5.
tk::Sequence CastleManager::DoSlide() {
  const size_t i = size_t(index);
  tk::Ref<Castle> p = i > 0 ? castles[i - 1] : tk::Ref<Castle>();
  tk::Ref<Castle> h = castles[i];
  tk::Ref<Castle> n = i + 1 < castles.size() ? castles[i + 1] : tk::Ref<Castle>();
  // Set before the movement and before the early return, so growth goes to the right castle even
  // while the row slides.
  allyCastle = h;
  if (!h || !n) co_return;
  // Ends when either castle is within 0.02 of its spot; the lines after the loop put both exactly
  // in place. A slide from -1.5 to 1.5 takes about 48 frames.
  while (h && n && Distance(h->transform().localPosition(), kHeroSpot) > 0.02f &&
         Distance(n->transform().localPosition(), kNextSpot) > 0.02f) {
    StepToward(h->transform(), kHeroSpot, 0.1f);
    StepToward(n->transform(), kNextSpot, 0.1f);
    if (p) StepToward(p->transform(), kGoneSpot, 0.1f);
    co_await tk::NextFrame();
  }
  if (p) p->gameObject()->SetActive(false);
  if (h) h->transform().SetLocalPosition(kHeroSpot);
  if (n) n->transform().SetLocalPosition(kNextSpot);
}

tk::Sequence CastleManager::DoClosing() {
  // MoveToNext has already raised the index, so the heroes' castle is one before it and the castle
  // just taken is at it.
  const size_t i = size_t(index);
  tk::Ref<Castle> home = i > 0 ? castles[i - 1] : tk::Ref<Castle>();
  tk::Ref<Castle> last = i < castles.size() ? castles[i] : tk::Ref<Castle>();
  if (!home) co_return;
  // The heroes jump back on top of their own castle.
  GroupManager* gm = LevelContext::Of(*this).FindGroups();
  CharacterGroup* heroes = nullptr;
  if (gm)
    for (auto& g : gm->groups)
      if (g && g->IsHeroGroup()) heroes = g.get();
  // The top floor once the growth under way has finished.
  while (home && home->IsBusy()) co_await tk::NextFrame();
  if (!home) co_return;
  if (heroes && !home->floors.empty() && home->floors.back())
    heroes->StartSequence(heroes->DoJumpToFloor(tk::Ref<tk::Component>(home->floors.back().get())));
  // The jump runs in its own sequence beside this slide. The taken castle drifts towards x -6 only
  // while the heroes' castle is still moving to the centre.
  while (home && Distance(home->transform().localPosition(), kClosingSpot) > 0.02f) {
    StepToward(home->transform(), kClosingSpot, 0.05f);
    if (last) StepToward(last->transform(), kClosingAway, 0.1f);
    co_await tk::NextFrame();
  }
}
