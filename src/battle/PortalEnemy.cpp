/*
 * Binds a portal to one nearby crowd and strengthens that crowd each time the group manager
 * signals a finished move. Start runs the search in DoSetUp, which links portal and crowd both
 * ways and then connects the signal; OnFinish starts DoAdd, a sequence spread over many frames.
 * Since figures can vanish between those frames, DoAdd tests its reference again after waiting.
 */
#include "battle/PortalEnemy.h"

#include <cstdio>
#include <string>

#include "battle/BattleFx.h"
#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "battle/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

TK_REGISTER_COMPONENT(PortalEnemy) {
  t.Field("group", &PortalEnemy::group).Field("breakSFX", &PortalEnemy::breakSFX);
  t.Field("teleportSFX", &PortalEnemy::teleportSFX);
  t.Op("Break", &PortalEnemy::Break).Op("OnFinish", &PortalEnemy::OnFinish);
}

void PortalEnemy::Start() { StartSequence(DoSetUp()); }

tk::Sequence PortalEnemy::DoSetUp() {
  co_await tk::NextFrame();
  co_await tk::NextFrame();
  GroupManager* groups = LevelContext::Of(*this).Groups();
  if (!groups) co_return;
  const tk::Vec2 here = transform().position();
  CharacterGroup* best = nullptr;
  float bestDistance = 0;
  for (auto& g : groups->groups) {
    if (!g || !g->GetLeader()) continue;
    const float d = (g->LeaderPosition() - here).Length();
    // The strict comparison keeps the earlier crowd in the list when two are equally near.
    if (!best || d < bestDistance) best = g.get(), bestDistance = d;
  }
  if (!best || bestDistance > kFeedReach) {
    tk::Log::Error("hazards", "portal " + gameObject()->Path() + " has no crowd within " + tk::Log::Fixed(kFeedReach) +
                                  " to feed; it does nothing");
    co_return;
  }
  group = best;
  best->portalEnemy = this;
  if (GroupManager* groups = LevelContext::Of(*this).Groups()) connection_ = groups->onFinished.Connect([this] { OnFinish(); });
}

void PortalEnemy::OnDisable() {
  connection_.Disconnect();
}

void PortalEnemy::OnFinish() {
  // The signal comes for moves of the whole level, so a portal without a living crowd, or one
  // switched off, has to ignore it.
  if (!group || group->isDead || !gameObject()->activeInHierarchy()) return;
  StartSequence(DoAdd());
}

tk::Sequence PortalEnemy::DoAdd() {
  // 1. Ten more, and a figure at the swirl (past the five-figure limit).
  tk::Ref<CharacterGroup> fed = group;
  const tk::Vec2 here = transform().position();
  fed->AddHero(kFeed, 0);
  tk::Ref<Character> f(fed->AddHero(tk::Vec2{here.x, here.y - 0.1f}));
  tk::Random& r = tk::Random::Global();
  // The spot it will walk to: up to 0.7 to either side of the swirl and 0.4 to 0.9 below it.
  const tk::Vec2 q{here.x + r.Range(-0.7f, 0.7f), here.y - r.Range(0.4f, 0.9f)};
  co_await tk::NextFrame();
  if (!f) co_return;
  // 2-3. It grows out of the swirl.
  f->transform().SetLocalScale({0, 1});
  BattleFx::PlayEffect(kEffectTeleport, here);
  BattleFx::PlayClip(teleportSFX, 1);
  while (f && f->transform().localScale().x < 0.95f) {
    const tk::Vec2 s = f->transform().localScale();
    // Closes a fifth of the remaining gap per frame, so the width after n frames is 1 − 0.8^n. It
    // passes 0.95 on frame 14, and the exact scale is set after the loop.
    f->transform().SetLocalScale(s + (tk::Vec2{1, 1} - s) * 0.2f);
    co_await tk::NextFrame();
  }
  if (!f) co_return;
  f->transform().SetLocalScale({1, 1});
  co_await tk::Wait(0.2f);
  // 4. It walks out.
  if (!f) co_return;
  f->MoveToPosition(q, 1.3f, [f](bool) {
    if (f) f->Idle();
  }, 0.03f);
}

void PortalEnemy::Break() {
  BattleFx::PlayClip(breakSFX, 1);
  BattleFx::PlayEffect(kEffectBreak, transform().position());
  // Clears the crowd's link only while it still names this portal, so another portal's link
  // survives.
  if (group && group->portalEnemy.get() == this) group->portalEnemy = nullptr;
  gameObject()->SetActive(false);
}
