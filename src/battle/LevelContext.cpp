/*
 * Finds the context that serves an asker and forwards its requests to the collaborators set on it.
 * Each request fetches its collaborator anew through a Seam, so one whose owner has gone reads as
 * null. Outcome reports check for retirement first, then for the host, and log when there is none,
 * while plain queries answer with a default. One pointer shared by all contexts names the
 * scene-wide one, and the latest context to claim it wins.
 */
#include "battle/LevelContext.h"

#include "battle/GroupManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "presentation/sound/SoundManager.h"

TK_REGISTER_COMPONENT(LevelContext) {
  t.Field("sceneWide", &LevelContext::sceneWide);
}

namespace {
constexpr const char* kLog = "level";
LevelContext* sceneWideContext = nullptr;  // the one context serving loose objects, if any
}  // namespace

LevelContext::~LevelContext() {
  // Cleared only while it still points here, so an older context that goes late does not unseat a
  // newer one. OnDestroy makes the same check, which ends the service as soon as the component is
  // destroyed, even if the memory is freed later.
  if (sceneWideContext == this) sceneWideContext = nullptr;
}

void LevelContext::Awake() {
  if (sceneWide) sceneWideContext = this;
}

// Awake reads the flag just once, so setting the field alone on a context already awake would not
// register it.
void LevelContext::MakeSceneWide() {
  sceneWide = true;
  sceneWideContext = this;
}

void LevelContext::OnDestroy() {
  if (sceneWideContext == this) sceneWideContext = nullptr;
}

LevelContext* LevelContext::Find(const tk::GameObject* asker) {
  if (!asker) return nullptr;
  if (auto* c = asker->GetComponentInParent<LevelContext>()) return c;
  // The scene must match as well: a scene-wide context left from another scene must not answer for
  // objects of this one.
  if (sceneWideContext && sceneWideContext->scene() == asker->scene()) return sceneWideContext;
  return nullptr;
}

LevelContext& LevelContext::Of(const tk::Component& asker) {
  if (LevelContext* c = Find(asker)) return *c;
  // One static instance is shared by every asker without a level. It has no object, so FindGroups
  // skips its search there and returns the unset reference.
  static LevelContext detached;
  tk::Log::Error(kLog, "'" + (asker.gameObject() ? asker.gameObject()->Path() : std::string("?")) +
                           "' is not inside a level: no level context");
  return detached;
}

const LevelKind* LevelContext::KindOf(const tk::Component& asker) {
  LevelContext* c = Find(asker);
  return c ? c->Kind() : nullptr;
}

IPathPlanner* LevelContext::PlannerOf(const tk::Component& asker) {
  LevelContext* c = Find(asker);
  return c ? c->Planner() : nullptr;
}

void LevelContext::SetGroups(GroupManager* groups) { groups_ = groups; }

std::string LevelContext::Where() const { return gameObject() ? gameObject()->Path() : std::string("(no level)"); }

void LevelContext::Missing(const std::string& what) const {
  tk::Log::Error(kLog, Where() + ": " + what);
}

const LevelKind* LevelContext::Kind() const {
  Host* h = host_.Get();
  return h ? &h->Kind() : nullptr;
}

// Without a host the level number reads 0, LevelFlags gives all false and Kind gives null, with
// nothing logged, so callers of Kind must test for null.
int LevelContext::CurrentLevel() const {
  Host* h = host_.Get();
  return h ? h->CurrentLevel() : 0;
}

LevelContext::Flags LevelContext::LevelFlags() const {
  Host* h = host_.Get();
  return h ? h->LevelFlags() : Flags{};
}

void LevelContext::FinishLevel() {
  // Retirement is tested before the host, because the same map may by now be running the new play
  // and would take this win as its own.
  if (retired_) return tk::Log::Debug(kLog, Where() + ": a win of a replaced play is dropped");
  if (Host* h = host_.Get()) return h->ReportWin();
  Missing("level won, but no level map takes the report");
}

void LevelContext::LoseLevel() {
  if (retired_) return tk::Log::Debug(kLog, Where() + ": a loss of a replaced play is dropped");
  if (Host* h = host_.Get()) return h->ReportLoss();
  Missing("level lost, but no level map takes the report");
}

bool LevelContext::IsLevelDone() const {
  // A retired play counts as decided, so old sequences that ask see an ended level whatever state
  // the host has moved on to. LevelEnded answers the same way.
  if (retired_) return true;
  Host* h = host_.Get();
  return h && h->IsLevelDone();
}

bool LevelContext::LevelEnded() const {
  if (retired_) return true;
  Host* h = host_.Get();
  return h && h->HasEnded();
}

void LevelContext::SetCanDrawPin(bool value) {
  if (retired_) return;
  if (Host* h = host_.Get()) h->SetCanDrawPin(value);
}

bool LevelContext::IsBlockMode() const {
  Host* h = host_.Get();
  // With no host this is true, unlike the other yes-or-no queries here, which fall back to false.
  return !h || h->IsBlockMode();
}

void LevelContext::SetHP(int hp, int total, int index, bool isAuto, int limit, float delay) {
  if (retired_) return;
  if (HeadsUp* hud = headsUp_.Get())
    return hud->SetHP(float(hp), float(total), index, isAuto, float(limit), delay);
  Missing("health bar " + std::to_string(index) + " not shown: no heads-up panel");
}

void LevelContext::ShowQuickMessage(const std::string& key) {
  if (retired_) return;
  if (HeadsUp* hud = headsUp_.Get()) return hud->ShowQuickMessageKey(key);
  Missing("quick message " + key + " not shown: no heads-up panel");
}

void LevelContext::HideHP() {
  if (retired_) return;
  if (HeadsUp* hud = headsUp_.Get()) return hud->HideHP();
  Missing("health bars not hidden: no heads-up panel");
}

tk::GameObject* LevelContext::TakeArrow() {
  if (retired_) return nullptr;
  if (Arrows* a = arrows_.Get()) return a->TakeArrow();
  Missing("no arrow for the volley: no arrow source");
  return nullptr;
}

void LevelContext::PlaySfx(int sfx, float vol, float delay) {
  if (retired_) return;
  // A Sounds set on the context takes precedence, which lets a test catch the effects; the scene's
  // sound manager is asked only without one.
  if (Sounds* s = sounds_.Get()) return s->PlaySfx(sfx, vol, delay);
  if (SoundManager::Instance) return SoundManager::Instance->PlaySFX(SFX(sfx), vol, delay);
  Missing("sound " + std::to_string(sfx) + " not played: no sound manager");
}

void LevelContext::AddHintStep(int platformId) {
  if (retired_) return;
  if (HintSteps* h = hintSteps_.Get()) return h->AddHintStep(platformId);
  Missing("platform " + std::to_string(platformId) + " not recorded as a hint step: no hint manager");
}

std::optional<tk::Vec2> LevelContext::NearestPlatform(tk::Vec2 pos) {
  // This only reads, so it is not barred after retirement; an empty result covers both no routes
  // and no platform found.
  Routes* r = routes_.Get();
  return r ? r->NearestPlatform(pos) : std::nullopt;
}

void LevelContext::PlatformCheckFlag() {
  if (retired_) return;
  if (Routes* r = routes_.Get()) return r->CheckFlag();
  Missing("route finished, but no platforms to raise the flag on");
}

void LevelContext::PlatformRecheckHero() {
  if (retired_) return;
  if (Routes* r = routes_.Get()) return r->RecheckHero();
  Missing("no platforms to offer the heroes' next move");
}

GroupManager* LevelContext::FindGroups() {
  // The result is kept, so the search runs only while no registry is known. A registry that has
  // been destroyed empties the reference, and the next call searches again.
  if (!groups_ && gameObject()) groups_ = gameObject()->GetComponentInChildren<GroupManager>(true);
  return groups_.get();
}

GroupManager* LevelContext::Groups() {
  if (GroupManager* g = FindGroups()) return g;
  Missing("no crowd registry in this play");
  return nullptr;
}

void LevelContext::PlatformSetCanMove(bool value) {
  if (Routes* r = routes_.Get()) r->SetCanMove(value);
}

void LevelContext::PlatformSetIgnoreLose(bool value) {
  if (Routes* r = routes_.Get()) r->SetIgnoreLose(value);
}
