/*
 * Turns the first figure's touch into a single switch of everything the lever is wired to. Start
 * prepares the look, warns about a lever without effect and, a frame later, claims the nearest
 * platform. Active then gives that platform back, changes the look, and calls the targets before
 * the callback, while the knob swings on in its own sequence.
 */
#include "mechanics/hazards/Level.h"

#include "battle/BattleFx.h"
#include "mechanics/hazards/IOnActivated.h"
#include "mechanics/hazards/PlatformOccupant.h"
#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(Level) {
  t.Field("anim", &Level::anim).Field("srs", &Level::srs);
  t.Field("activeBridgeSprite", &Level::activeBridgeSprite).Field("activeTrapSprite", &Level::activeTrapSprite);
  t.Field("deactiveSprite", &Level::deactiveSprite).Field("activeSFX", &Level::activeSFX);
  t.Field("objs", &Level::objs).Field("callback", &Level::callback).Field("isActive", &Level::isActive);
  t.Field("knob", &Level::knob);
  t.Op("Active", &Level::Active);
}


bool Level::ShowsBridge() const {
  return !objs.empty() && objs[0] && objs[0]->name.find("Bridge") != std::string::npos;
}

void Level::Start() {
  const int order = PlatformOccupant::Order(transform().position().y);
  // Offsets by index put the sign between base and knob: at order 10 the base gets 10, the knob 12
  // and the sign 11.
  const int add[3] = {0, 2, 1};
  for (size_t i = 0; i < srs.size() && i < 3; ++i)
    if (srs[i]) srs[i]->SetSortingOrder(order + add[i]);
  if (srs.size() >= 3 && srs[2]) srs[2]->SetSprite(ShowsBridge() ? activeBridgeSprite : activeTrapSprite);
  bool switches = false;
  for (auto& o : objs) {
    if (!o) continue;
    for (auto& c : o->components()) switches = switches || dynamic_cast<IOnActivated*>(c.get()) != nullptr;
  }
  // A callback alone is enough to make the lever useful, so the error needs both to be missing.
  if (!switches && callback.calls.empty())
    tk::Log::Error("hazards", "lever " + gameObject()->Path() + ": its objs switch nothing");
  StartSequence(DoOccupy());
}

tk::Sequence Level::DoOccupy() {
  co_await tk::NextFrame();
  PlatformOccupant::Occupy(*this);
}

void Level::OnTriggerEnter2D(tk::Collider2D* other) {
  if (isActive || !PlatformOccupant::CharacterOf(other)) return;
  Active();
}

void Level::Active() {
  if (isActive) return;
  // Set before targets and callback run, so a call that comes back into Active returns at once.
  isActive = true;
  PlatformOccupant::Release(*this);
  BattleFx::PlayClip(activeSFX, 1);
  if (srs.size() >= 3 && srs[2] && !deactiveSprite.empty()) srs[2]->SetSprite(deactiveSprite);
  if (anim) anim->SetTrigger("Active");
  StartSequence(DoFlip());
  for (auto& o : objs) {
    if (!o) continue;
    // An object may carry several switchable components; each is called, and the other components
    // are passed over.
    for (auto& c : o->components())
      if (auto* target = dynamic_cast<IOnActivated*>(c.get())) target->OnActivated();
  }
  callback.Invoke();
}

tk::Sequence Level::DoFlip() {
  if (!knob) co_return;
  // The handle swings from leaning left to leaning right.
  for (int i = 0; i < 16; ++i) {
    const float r = knob->transform().localRotation();
    // Each frame covers 30% of the remaining angle. From 35 the first step gives 14, and after 16
    // frames about 0.23 is left, which the final assignment removes.
    knob->transform().SetLocalRotation(r + (-35.0f - r) * 0.3f);
    co_await tk::NextFrame();
  }
  knob->transform().SetLocalRotation(-35.0f);
}
