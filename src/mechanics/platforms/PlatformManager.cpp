// The registry of a level's platforms; see PlatformManager.h.
#include "mechanics/platforms/PlatformManager.h"

#include <optional>

#include "battle/FigureKind.h"
#include "mechanics/platforms/Platform.h"
#include "mechanics/platforms/RoadLiner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "ui/framework/InputHolds.h"

// Keeps the level's platforms and pooled roads and decides after a move what the heroes may do
// next. Awake collects both lists and joins the level context; one frame after Start the links are
// drawn as roads. RecheckHero runs its passes over the platforms in list order and hands the
// result to DoOpenMove, which opens canMove for InputOpen to read and, when nothing was offered,
// goes on to end the level.
TK_REGISTER_COMPONENT(PlatformManager) {
  t.Field("platforms", &PlatformManager::platforms).Field("liners", &PlatformManager::liners);
  t.Field("canMove", &PlatformManager::canMove).Field("ignoreLose", &PlatformManager::ignoreLose);
  t.Op("RecheckHero", &PlatformManager::RecheckHero).Op("CheckFlag", &PlatformManager::CheckFlag);
  t.Op("HideAll", &PlatformManager::HideAll).Op("ResetMove", &PlatformManager::ResetMove);
  t.Op("SetUpLiner", &PlatformManager::SetUpLiner);
}
bool PlatformManager::InputOpen(const tk::Component& asker) {
  if (InputHolds::Any({InputHolds::Hold::Message, InputHolds::Hold::NoInternet})) return false;
  const PlatformManager* pm = Of(asker);
  return pm && pm->canMove;
}

void PlatformManager::Collect() {
  // Switched-on platforms by their own flags up to this object: while a copied level is being
  // switched on, the children's hierarchy state is not settled yet when this awakes.
  auto switchedOn = [this](const tk::GameObject* o) {
    for (; o && o != gameObject(); o = o->parent())
      if (!o->activeSelf()) return false;
    return true;
  };
  platforms.clear();
  for (Platform* p : gameObject()->GetComponentsInChildren<Platform>(true)) {
    if (!switchedOn(p->gameObject())) continue;
    // The id is the list index, counted after switched-off platforms are skipped: with the middle
    // one of three off, the others get 0 and 1.
    p->id = static_cast<int>(platforms.size());
    platforms.emplace_back(p);
  }
  liners.clear();
  for (RoadLiner* r : gameObject()->GetComponentsInChildren<RoadLiner>(true)) liners.emplace_back(r);
}

void PlatformManager::Awake() {
  Collect();
  if (LevelContext* level = LevelContext::Find(*this)) level->SetRoutes(this, this);
}

std::optional<tk::Vec2> PlatformManager::NearestPlatform(tk::Vec2 pos) {
  Platform* p = FindNearest(pos);
  if (!p) return std::nullopt;
  return p->GetPos();
}

PlatformManager* PlatformManager::Of(const tk::Component& asker) {
  LevelContext* level = LevelContext::Find(asker);
  if (!level) return nullptr;
  if (level->gameObject())
    if (auto* pm = level->gameObject()->GetComponentInChildren<PlatformManager>(true)) return pm;
  return dynamic_cast<PlatformManager*>(level->GetRoutes());
}

void PlatformManager::Start() { StartSequence(DoStart()); }

tk::Sequence PlatformManager::DoStart() {
  co_await tk::NextFrame();
  if (!liners.empty()) SetUpLiner();
}

void PlatformManager::OnDestroy() {
  if (LevelContext* level = LevelContext::Find(*this)) level->LeaveRoutes(this);
}

// Only a strictly smaller distance replaces the best, so of platforms at 2, 1.5 and 1.5 the second
// is kept. The start value 9999 is also a limit: a platform that far away or farther is not found.
Platform* PlatformManager::FindNearest(tk::Vec2 pos) const {
  Platform* best = nullptr;
  float bestDistance = 9999;
  for (auto& ref : platforms) {
    Platform* p = ref.get();
    if (!p) continue;
    bool underLine = false;
    for (tk::Collider2D* c : tk::Physics2D::OverlapCircleAll(p->GetPos(), 0.1f))
      if (c && c->gameObject()->CompareTag(Tags::kLiner)) underLine = true;
    if (underLine) continue;
    const float d = (p->GetPos() - pos).Length();
    if (d < bestDistance) best = p, bestDistance = d;
  }
  return best;
}

void PlatformManager::RecheckHero() {
  // 1. Arrivals use one stay.
  std::vector<bool> heroHere(platforms.size(), false);
  // All stays are counted before any link is offered, because ShowDirection leaves out dead ends
  // and IsDeadEnd depends on the stays left. The result is stored since CheckHero also advances
  // the hint bubble, so calling it again would not be a mere query.
  for (size_t i = 0; i < platforms.size(); ++i) {
    Platform* p = platforms[i].get();
    if (p && p->CheckHero()) {
      heroHere[i] = true;
      p->CheckTravelCount();
    }
  }
  // 2. The selection lists are rebuilt: hero platforms offer, the others withdraw.
  bool offered = false;
  for (size_t i = 0; i < platforms.size(); ++i) {
    Platform* p = platforms[i].get();
    if (!p) continue;
    if (heroHere[i]) {
      // The call stands left of the || so that it runs for each hero platform; the other way
      // round, the first true would keep later platforms from offering.
      offered = p->ShowDirection() || offered;
    } else {
      p->HideDirection();
    }
  }
  // 3. X marks, also under heroes that have just used up their platform.
  for (auto& p : platforms)
    if (p) p->CheckCanTravel();
  // 4. Input opens again.
  StartSequence(DoOpenMove(offered));
}

tk::Sequence PlatformManager::DoOpenMove(bool offered) {
  if (offered) {
    co_await tk::Wait(0.2f);
    canMove = true;
    co_return;
  }
  canMove = true;
  co_await tk::Wait(0.4f);
  // Read after the wait, so a teleporter that sets the flag during these 0.4 s still prevents the
  // loss; clearing it limits the effect to one dead end.
  if (ignoreLose) {
    ignoreLose = false;
    co_return;
  }
  // The heroes have nowhere left to go: they can no longer win, so the level is lost (the lose
  // screen offers the retry) instead of leaving them stranded under a message.
  Platform::ShowQuickMessage("/Common/GameText7");
  LevelContext::Of(*this).LoseLevel();
}

void PlatformManager::CheckFlag() {
  for (auto& p : platforms)
    if (p) p->CheckHero();
}

void PlatformManager::HideAll() {
  for (auto& p : platforms)
    if (p) p->HideDirection();
}

bool PlatformManager::IsAvailable(const Platform* a, const Platform* b) const {
  for (auto& r : liners)
    if (r && r->Joins(a, b)) return false;
  return true;
}

RoadLiner* PlatformManager::GetLiner(int count) {
  if (liners.empty() || !liners[0]) return nullptr;
  RoadLiner* first = liners[0].get();
  tk::GameObject* source = first->roadTemplate ? first->roadTemplate.get() : first->gameObject();
  while (static_cast<int>(liners.size()) <= count) {
    tk::GameObject* copy = tk::Instantiate(*source, gameObject());
    RoadLiner* r = copy ? copy->GetComponent<RoadLiner>() : nullptr;
    if (!r) {
      tk::Log::Warn("platforms", gameObject()->Path() + ": the road template has no RoadLiner");
      return nullptr;
    }
    // A copy may carry the ends of the road it was made from; left in place, IsAvailable would
    // take that pair as already drawn.
    r->from = nullptr;
    r->to = nullptr;
    if (!r->roadTemplate) r->roadTemplate = source;
    liners.emplace_back(r);
  }
  return liners[static_cast<size_t>(count)].get();
}

void PlatformManager::SetUpLiner() {
  for (auto& r : liners)
    if (r) r->Hide();
  // Counts drawn roads, not links. When platform 0 links to 1 and 1 back to 0, the first link
  // draws the road and the second is skipped, so the look follows the first link's blocked state.
  int n = 0;
  for (auto& ref : platforms) {
    Platform* p = ref.get();
    if (!p) continue;
    for (size_t k = 0; k < p->linkedPlatform.size(); ++k) {
      Platform* to = p->linkedPlatform[k].get();
      if (!to || !IsAvailable(p, to)) continue;
      RoadLiner* road = GetLiner(n);
      if (!road) return;
      // A link without an entry in isBlocked counts as open.
      const bool blocked = k < p->isBlocked.size() && p->isBlocked[k];
      road->SetUp(p, to, !blocked);
      ++n;
    }
  }
}
