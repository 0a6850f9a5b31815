/*
 * Moves a figure from way point to way point and rests it now and then. Start picks the nearest
 * way point and a speed; Update then either counts down a rest, steps towards the current point,
 * or calls PickNext on arrival. The speed also decides the clip, so PlayWalk must run after
 * runSpeed is set.
 */
#include "battle/HeroSoldier.h"

#include "battle/IWayPointNetwork.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/save/PreferenceStore.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(HeroSoldier) {
  t.Field("current", &HeroSoldier::current).Field("lastWP", &HeroSoldier::lastWP);
  t.Field("anim", &HeroSoldier::anim).Field("runSpeed", &HeroSoldier::runSpeed);
  t.Field("idleTimer", &HeroSoldier::idleTimer).Field("isIdle", &HeroSoldier::isIdle);
}

float HeroSoldier::DrawSpeed() { return tk::Random::Global().Range(0.0f, 1.0f) > 0.5f ? 0.01f : 0.025f; }

void HeroSoldier::OnEnable() {
  if (anim && tk::PreferenceStore::Current()) anim->SetSkin(std::to_string(PrefInfo::GetCurrentSkin(0)));
}

void HeroSoldier::Start() {
  _transform = &transform();
  runSpeed = DrawSpeed();
  if (IWayPointNetwork* net = IWayPointNetwork::Current()) {
    current = net->FindNearest(_transform->localPosition());
    if (current) Face(net->GetPos(current.get()));
  }
  PlayWalk();
}

void HeroSoldier::PlayWalk() {
  if (!anim) return;
  // The exact float comparison holds because DrawSpeed and the field's default use this same
  // literal; a speed from elsewhere gets a run clip.
  if (runSpeed == 0.01f)
    anim->SetAnimation(0, "walk", true);
  else
    anim->SetAnimation(0, "run" + std::to_string(tk::Random::Global().Range(1, 3)), true);
}

void HeroSoldier::Face(tk::Vec2 wayPoint) {
  // A way point straight above or below has an equal x and gives -1.
  float facing = wayPoint.x > _transform->localPosition().x ? 1.0f : -1.0f;
  _transform->SetLocalScale({facing, 1});
}

void HeroSoldier::Update() {
  if (!_transform || !scene()) return;
  if (isIdle) {
    idleTimer -= scene()->time().deltaTime;
    if (idleTimer <= 0) {
      isIdle = false;
      PlayWalk();
    }
    return;
  }
  IWayPointNetwork* net = IWayPointNetwork::Current();
  if (!net || !current) return;
  tk::Vec2 pos = _transform->localPosition();
  tk::Vec2 goal = net->GetPos(current.get());
  // The step is runSpeed per frame with no time factor. MoveTowards does not overshoot, so the
  // figure always gets within 0.04 and cannot swing around the goal.
  if (tk::Vec2::Distance(pos, goal) >= 0.04f) {
    _transform->SetLocalPosition(tk::Vec2::MoveTowards(pos, goal, runSpeed));
    return;
  }
  PickNext();
}

// Update has already checked that the network and current are set, and this relies on it.
void HeroSoldier::PickNext() {
  IWayPointNetwork* net = IWayPointNetwork::Current();
  tk::GameObject* reached = current.get();
  tk::GameObject* next = net->GetNext(reached, 1);
  // Never straight back where it came from; bounded so that a dead end cannot hang the frame.
  for (int guard = 0; next && lastWP && next == lastWP.get() && guard < 64; ++guard) next = net->GetNext(next, 1);
  lastWP = reached;
  current = next;
  if (current) Face(net->GetPos(current.get()));
  auto& rng = tk::Random::Global();
  // About four arrivals in ten lead to a rest of one to two seconds. The next goal and facing are
  // already set by then, and the new speed drawn here takes effect when Update ends the rest and
  // calls PlayWalk. Without a rest the old speed is kept.
  if (rng.Range(0.0f, 1.0f) > 0.6f) {
    idleTimer = rng.Range(1.0f, 2.0f);
    if (idleTimer != 0) {
      isIdle = true;
      if (anim) anim->SetAnimation(0, "idle", true);
      runSpeed = DrawSpeed();
      return;
    }
  } else {
    idleTimer = 0;
  }
  PlayWalk();
}
