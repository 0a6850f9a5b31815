// A standing place of a route level; see Platform.h.
#include "mechanics/platforms/Platform.h"

#include <cmath>

#include "battle/LevelContext.h"
#include "battle/WaitFor.h"
#include "battle/BattleFx.h"
#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "mechanics/hints/HintManager.h"
#include "mechanics/platforms/DirectionArrow.h"
#include "mechanics/platforms/Flag.h"
#include "mechanics/platforms/GroundManager.h"
#include "mechanics/platforms/PlatformManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "presentation/sound/SFX.h"
#include "mechanics/levels/LevelScreens.h"

// Blocked-link lists are lists of bools in level files; std::vector<bool> has no element
// references, so it gets its own codec.
namespace tk {
template <>
struct Codec<std::vector<bool>> {
  static std::string TypeName() { return "list<bool>"; }
  static Json ToJson(const std::vector<bool>& v, const SaveContext&) {
    Json out = Json::array();
    for (bool b : v) out.push_back(b);
    return out;
  }
  // A value that is not a list leaves `v` untouched, while a bad element ends the load with the
  // elements before it already in `v`.
  static Status FromJson(std::vector<bool>& v, const Json& j, LoadContext&, const std::string&) {
    if (!j.is_array()) return Error{"", "", "expected a list, got " + j.dump()};
    v.clear();
    for (size_t i = 0; i < j.size(); ++i) {
      bool b = false;
      if (auto s = Codec<bool>::Parse(b, j[i]); !s) {
        Error e = s.error();
        // Prefixes the position of the bad element, so a failure in the third entry reads "[2]:
        // ...".
        e.message = "[" + std::to_string(i) + "]: " + e.message;
        return e;
      }
      v.push_back(b);
    }
    return {};
  }
  // Bools hold no object references, so the remap has nothing to do here.
  static void Copy(const std::vector<bool>& from, std::vector<bool>& to, const RefRemap&) { to = from; }
  // Builds into a local list, so a bad element returns an error and no partial result.
  static Result<std::vector<bool>> FromArg(const Json& j, CallContext&) {
    std::vector<bool> out;
    if (!j.is_array()) return Error{"", "", "expected a list, got " + j.dump()};
    for (auto& x : j) {
      bool b = false;
      if (auto s = Codec<bool>::Parse(b, x); !s) return s.error();
      out.push_back(b);
    }
    return out;
  }
};
}  // namespace tk

TK_REGISTER_COMPONENT(Platform) {
  t.Field("id", &Platform::id).Field("travelCount", &Platform::travelCount).Range(0, 1000);
  t.Field("groundSR", &Platform::groundSR).Field("backSR", &Platform::backSR).Field("frontSR", &Platform::frontSR);
  t.Field("backSprites", &Platform::backSprites).Field("hintText", &Platform::hintText);
  t.Field("multiTravelSprite", &Platform::multiTravelSprite).Field("normalTravelSprite", &Platform::normalTravelSprite);
  t.Field("linkedPlatform", &Platform::linkedPlatform).Field("isBlocked", &Platform::isBlocked);
  t.Field("group", &Platform::group).Field("otherObj", &Platform::otherObj).Field("stocks", &Platform::stocks);
  t.Field("xMarkObj", &Platform::xMarkObj).Field("hintObj", &Platform::hintObj);
  t.Field("hintObjAnim", &Platform::hintObjAnim).Field("smokePS", &Platform::smokePS).Field("lightPS", &Platform::lightPS);
  t.Field("callback", &Platform::callback).Field("callbackArrive", &Platform::callbackArrive);
  t.Field("flag", &Platform::flag).Field("overwriteHintPos", &Platform::overwriteHintPos);
  t.Field("queueHintIndex", &Platform::queueHintIndex).Field("currentHintIndex", &Platform::currentHintIndex);
  t.Op("CheckHero", &Platform::CheckHero).Op("CheckTravelCount", &Platform::CheckTravelCount);
  t.Op("CheckCanTravel", &Platform::CheckCanTravel).Op("ShowDirection", &Platform::ShowDirection);
  t.Op("HideDirection", &Platform::HideDirection).Op("SetUnBlock", &Platform::SetUnBlock);
  t.Op("SetHint", &Platform::SetHint).Op("CheckHint", &Platform::CheckHint).Op("Clear", &Platform::Clear);
  t.Op("XMarkShown", &Platform::XMarkShown);
}

namespace {
constexpr float kSetUpRadius = 1.1f;  // a crowd authored on the platform
constexpr float kStandRadius = 0.8f;  // a crowd standing on it during play

bool Shown(const tk::Ref<tk::GameObject>& o) { return o && o->activeSelf(); }
void Play(const tk::Ref<tk::ParticleSystem>& ps) {
  if (ps) ps->Play();
}
}  // namespace

tk::Vec2 Platform::GetPos() const { return transform().position(); }

bool Platform::XMarkShown() const { return Shown(xMarkObj); }

void Platform::Start() { StartSequence(DoSetUp()); }

GroupManager* Platform::Registry() const {
  LevelContext* level = LevelContext::Find(*this);
  return level ? level->FindGroups() : nullptr;
}

// Returns the first match in registry order, not the nearest one. Crowds without a leader are
// passed over, since the leader's position stands for the crowd; a distance equal to the radius is
// already outside.
CharacterGroup* Platform::FindGroup(float radius, bool skipDead) const {
  GroupManager* gm = Registry();
  if (!gm) return nullptr;
  const tk::Vec2 here = GetPos();
  for (auto& g : gm->groups) {
    if (!g || !g->GetLeader() || (skipDead && g->isDead)) continue;
    if ((g->LeaderPosition() - here).Length() < radius) return g.get();
  }
  return nullptr;
}

void Platform::SetFront(bool multi) {
  if (frontSR) frontSR->SetSprite(multi ? multiTravelSprite : normalTravelSprite);
}

tk::Sequence Platform::DoSetUp() {
  // 1. Blocked flags, the hint bubble's side.
  if (isBlocked.size() != linkedPlatform.size()) isBlocked.resize(linkedPlatform.size(), false);
  if (hintObj) {
    // A bubble left of world x -3 is flipped to the other side of its parent by negating its local
    // x: 1.5 becomes -1.5. The smoke is flipped with it so that both stay together.
    if (!overwriteHintPos && hintObj->transform().position().x < -3) {
      auto mirror = [](tk::GameObject* o) {
        tk::Vec2 p = o->transform().localPosition();
        o->transform().SetLocalPosition({-p.x, p.y});
      };
      mirror(hintObj.get());
      if (smokePS) mirror(smokePS->gameObject());
    }
    hintObj->SetActive(false);
  }
  // The hint bubble is prepared on every level kind; links, crowds and the theme are read only
  // after these two frames.
  co_await tk::NextFrame();
  co_await tk::NextFrame();

  // 3. Only route levels set their platforms up; without links there is nothing to offer.
  const LevelKind* kind = LevelContext::KindOf(*this);
  if (!kind || !kind->UsesPlatforms()) co_return;
  if (!flag) flag = gameObject()->GetComponentInChildren<Flag>(true);
  // A platform without links (an end of the route) shows no arrows, and one with fewer back
  // pieces than the theme needs keeps its authored look; both still find the crowd on them, so
  // that heroes sent there meet it.
  const int theme = GroundManager::GetIndex(*this);
  if (!linkedPlatform.empty() && theme < static_cast<int>(backSprites.size())) {
    if (backSR) backSR->SetSprite(backSprites[static_cast<size_t>(theme)]);
    for (size_t i = 0; i < linkedPlatform.size() && i < stocks.size(); ++i) {
      DirectionArrow* arrow = stocks[i].get();
      if (!arrow || !linkedPlatform[i]) continue;
      // OnSelect uses this id as an index into linkedPlatform, so it must match the link's
      // position in the list.
      arrow->id = static_cast<int>(i);
      const tk::Vec2 d = linkedPlatform[i]->GetPos() - GetPos();
      // The arrow's up direction points along the link.
      arrow->transform().SetRotation(std::atan2(d.y, d.x) * 180.0f / 3.14159265f - 90.0f);
      arrow->Hide();
    }
  }

  // 4-5. The crowd authored here; an occupied platform has at least one stay.
  group = FindGroup(kSetUpRadius, false);
  // Holds every crowd found here still; the heroes' crowd is released further down, once their
  // start is handled.
  if (group) group->canMove = false;
  if (group || otherObj) {
    travelCount = std::max(travelCount, 1);
  } else {
    CheckCanTravel();
  }
  // Testing for 2 before a stay is used matches CheckTravelCount, which tests for more than 0
  // after taking one off. A count of 2 gets the multi-travel sprite either way.
  SetFront(travelCount >= 2);

  // 6. The heroes' start: their stay is used, their links are offered.
  if (CheckHero()) {
    co_await tk::NextFrame();
    // Tested again because the crowd may have gone during the frame of waiting.
    if (group) group->canMove = true;
    // Cannot fall below 0 here: a crowd found within 0.8 also lies within 1.1, so the count was
    // raised to at least 1 above.
    --travelCount;
    ShowDirection();
  }

  // 7. Flags only for heroes and bosses; the ground piece flips at random.
  CharacterGroup* g = group.get();
  const bool heroHeld = g && g->IsHeroGroup();
  const bool bossHeld = g && !g->isAlly && g->LeaderIsBoss();
  // CheckHero has already raised the flag for a living hero or boss crowd; this hides it for the
  // remaining cases, including an empty platform.
  if (flag && !heroHeld && !bossHeld) flag->Hide();
  if (groundSR) {
    groundSR->flipX = tk::Random::Global().Range(0.0f, 1.0f) > 0.5f;
    groundSR->flipY = tk::Random::Global().Range(0.0f, 1.0f) > 0.5f;
  }
  co_await tk::NextFrame();
}

// Does more than test: it replaces `group` with the living crowd within 0.8, or null, raises the
// flag for heroes and enemy bosses, and advances a visible hint when heroes stand here. Only a
// hero crowd returns true.
bool Platform::CheckHero() {
  group = FindGroup(kStandRadius, true);
  CharacterGroup* g = group.get();
  if (!g) return false;
  if (g->IsHeroGroup()) {
    if (flag) flag->SetUp(true);
    if (Shown(hintObj)) CheckHint();
    return true;
  }
  if (!g->isAlly && g->LeaderIsBoss() && flag) flag->SetUp(false);
  return false;
}

// Uses up one stay and redraws the front for what is left; the X mark is left to CheckCanTravel.
void Platform::CheckTravelCount() {
  --travelCount;
  SetFront(travelCount > 0);
}

bool Platform::CheckCanTravel() {
  const bool show = travelCount == 0;
  // Switched both ways, so a call after travelCount has changed also removes an outdated mark.
  if (xMarkObj) xMarkObj->SetActive(show);
  return show;
}

// All three conditions must hold: a platform with no stays left can still be offered while a
// living crowd or an active object is on it. `group` is the stored value, not a new search.
bool Platform::IsDeadEnd() const {
  const bool empty = !group || group->isDead;
  const bool noOccupant = !otherObj || !otherObj->activeInHierarchy();
  return travelCount <= 0 && empty && noOccupant;
}

// An offer has two halves: the arrow on this side, and this platform's entry in the target's
// onPlatformSelected, which lets a tap on the target itself answer. Returns false when no link is
// open, which leaves nothing offered.
bool Platform::ShowDirection() {
  // Offers are rebuilt, never stacked: a second re-check without a move in between would
  // otherwise leave stale arrows and send the heroes twice on one tap.
  HideDirection();
  bool any = false;
  for (size_t i = 0; i < linkedPlatform.size(); ++i) {
    Platform* to = linkedPlatform[i].get();
    // A link without an entry in isBlocked counts as open.
    if (!to || (i < isBlocked.size() && isBlocked[i]) || to->IsDeadEnd()) continue;
    // A link without an arrow is still offered, through a tap on its platform.
    if (i < stocks.size() && stocks[i]) stocks[i]->SetUp();
    to->onPlatformSelected.emplace_back(this);
    any = true;
  }
  return any;
}

// Takes back both halves of every offer, blocked links included, so it also works after isBlocked
// has changed.
void Platform::HideDirection() {
  for (auto& a : stocks)
    if (a) a->Hide();
  for (auto& link : linkedPlatform) {
    if (!link) continue;
    auto& list = link->onPlatformSelected;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == this) {
        // The erase invalidates the iterator, so the loop has to stop here. One entry per visit is
        // enough: a platform linked twice is visited twice.
        list.erase(it);
        break;
      }
  }
}

// The arrow's route: `this` is where the heroes stand and the arrow's id picks the target. The
// target's `callback` fires at once here, while the route through a tapped platform fires it after
// the move. The negative test comes before the cast, which would turn -1 into a huge index.
void Platform::OnSelect(DirectionArrow* arrow) {
  if (!arrow || arrow->id < 0 || static_cast<size_t>(arrow->id) >= linkedPlatform.size()) return;
  Platform* to = linkedPlatform[static_cast<size_t>(arrow->id)].get();
  if (!to) return;
  if (PlatformManager* pm = PlatformManager::Of(*this)) pm->canMove = false;
  if (GroupManager* gm = Registry())
    gm->MoveToPlatform(this, to);
  else
    tk::Log::Warn("platforms", gameObject()->Path() + ": no crowd registry to move with");
  HideDirection();
  to->callback.Invoke();
  Play(to->lightPS);
}

// The tapped platform's route: everything here acts on `platform`, and its sources start the move.
// A platform with the X mark gives the wrong-move feedback, but the hint step is still recorded
// and its sources are still asked.
void Platform::OnSelect(Platform* platform) {
  if (!platform) return;
  if (platform->XMarkShown()) {
    BattleFx::PlaySfx(*platform, static_cast<int>(SFX::wrong), 1, 0);
    platform->ShowQuickMessage("/Common/GameText6");
    platform->StartSequence(platform->DoShake());
  } else {
    Play(platform->lightPS);
  }
  LevelContext::Of(*platform).AddHintStep(platform->id);
  // The sources answer in the order they offered; each withdraws its own entry while answering.
  auto sources = platform->onPlatformSelected;
  for (auto& s : sources)
    if (s) s->OnPlatformSelectedCallback(platform);
}

// Runs on the source, with the target as the argument. callbackArrive fires as soon as the move is
// ordered; the target then runs the sequence that fires `callback` once the move has ended.
void Platform::OnPlatformSelectedCallback(Platform* platform) {
  if (!platform) return;
  if (PlatformManager* pm = PlatformManager::Of(*this)) pm->canMove = false;
  if (GroupManager* gm = Registry()) gm->MoveToPlatform(this, platform);
  HideDirection();
  platform->callbackArrive.Invoke();
  platform->StartSequence(platform->DoAfterSelected(tk::Ref<Platform>(platform)));
}

// Takes a Ref so that the target can be tested again after the waits. A registry that has gone
// also ends the wait, as there is no move left to watch.
tk::Sequence Platform::DoAfterSelected(tk::Ref<Platform> platform) {
  tk::Ref<GroupManager> gm = Registry();
  // Built before the co_await: temporaries inside a co_await expression are not safe with our
  // compiler (GCC 12 may destroy them twice).
  tk::Sequence moveEnded = WaitFor(*this, [gm] { return !gm || !gm->isMoving(); }, kMoveTimeout, "the move to end");
  co_await moveEnded;
  co_await tk::Wait(0.4f);
  if (platform) platform->callback.Invoke();
}

// Changes only the flag; the arrow and the offer appear at the next ShowDirection. An index
// outside the list is ignored.
void Platform::SetUnBlock(int index) {
  if (index >= 0 && static_cast<size_t>(index) < isBlocked.size()) isBlocked[static_cast<size_t>(index)] = false;
}

// An index of -1 means no hint. The first number is shown and a later one waits in a single slot,
// where a newer one replaces it. After SetHint(1) and SetHint(4) the bubble shows 1; the next
// CheckHint changes it to 4 and the one after that hides it.
void Platform::SetHint(int index) {
  if (currentHintIndex != -1) {
    queueHintIndex = index;
    return;
  }
  currentHintIndex = index;
  if (hintText) hintText->SetText(std::to_string(index));
  StartSequence(DoShowHint(index));
}

tk::Sequence Platform::DoShowHint(int index) {
  // The delay grows with the number, so hints given together appear in order: 1 after 0.3 s, 3
  // after 0.9 s. The smoke starts 0.05 s before the bubble shows.
  co_await tk::Wait(static_cast<float>(index) * 0.3f);
  Play(smokePS);
  co_await tk::Wait(0.05f);
  if (hintObj) hintObj->SetActive(true);
}

void Platform::CheckHint() {
  // A bubble still waiting for its delay is not shown yet, so its number and the queued one stay
  // as they are.
  if (!Shown(hintObj)) return;
  Play(smokePS);
  if (queueHintIndex == -1) {
    if (hintObjAnim) hintObjAnim->SetTrigger("Hide");
    StartSequence(DoHideHint());
    return;
  }
  if (hintObjAnim) hintObjAnim->SetTrigger("Change");
  currentHintIndex = queueHintIndex;
  if (hintText) hintText->SetText(std::to_string(currentHintIndex));
  // Emptied once taken over, so the next check hides the bubble unless SetHint queues another
  // number.
  queueHintIndex = -1;
}

tk::Sequence Platform::DoHideHint() {
  // The closing animation plays first.
  if (hintObjAnim) co_await tk::Wait(0.3f);
  if (hintObj) hintObj->SetActive(false);
}

tk::Sequence Platform::DoShake() {
  if (!xMarkObj) co_return;
  tk::Ref<tk::GameObject> mark = xMarkObj;
  // The x scale serves as the base for both axes.
  const float d = mark->transform().localScale().x;
  // Steps of pi / 10 up to 4 pi give two swings over about 40 frames. The change is at most 1/12,
  // so a scale of 1 moves between about 0.917 and 1.083.
  for (float a = 0; a < 12.566371f; a += 0.31415927f) {
    // The mark may be destroyed between frames, so it is tested after each wait.
    if (!mark) co_return;
    const float s = d + std::sin(a) / 12.0f;
    mark->transform().SetLocalScale({s, s});
    co_await tk::NextFrame();
  }
  // The last step need not land on the base scale, so it is set back exactly.
  if (mark) mark->transform().SetLocalScale({d, d});
}

void Platform::ShowQuickMessage(const std::string& key, bool offerRetry) {
  LevelScreens::ShowQuickMessage(key, offerRetry);
}
