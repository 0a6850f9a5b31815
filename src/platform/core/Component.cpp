/*
 * Keeps a component's own flags in step with the scene that drives it. Enabling fires the hooks,
 * while sequences and delayed calls go to the scene's sequence runner with this component as their
 * owner. Destruction is passed to the scene as a mark. Without a scene, enabling only records the
 * flag, sequences are refused and destruction skips the marking.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"

namespace tk {

const TypeInfo& Component::StaticType() {
  static TypeInfo info = [] {
    TypeInfo i;
    i.name = "Component";
    return i;
  }();
  return info;
}

Component::~Component() {
  // SIZE_MAX means no slot in the scene's live list, so there is nothing to take back.
  if (Scene* s = scene(); s && sceneIndex_ != SIZE_MAX) {
    s->sequences().StopOwner(this);
    s->Unregister(this);
  }
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Scene* s = scene();
  // The flag is stored in any case, but hooks run only for an awoken component on an active object
  // in a scene.
  if (!s || !owner_->activeInHierarchy() || !awoken_ || destroyed_) return;
  if (enabled && !enableState_) {
    // Set before the hook runs, so a SetEnabled(false) made inside OnEnable finds the state
    // already on and gets its OnDisable.
    enableState_ = true;
    s->QueueStart(this);
    OnEnable();
  } else if (!enabled && enableState_) {
    enableState_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->scene() && owner_->activeInHierarchy();
}

SequenceId Component::StartSequence(Sequence sequence) {
  Scene* s = scene();
  if (!s || !isActiveAndEnabled()) {
    Log::Warn("sequence", "not started: " + (owner_ ? owner_->Path() : std::string("?")) + " (" +
                              Type().name + ") is not active");
    return 0;
  }
  return s->sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) {
  if (Scene* s = scene()) s->sequences().Stop(id);
}

void Component::StopAllSequences() {
  if (Scene* s = scene()) s->sequences().StopOwner(this);
}

bool Component::IsRunning(SequenceId id) const {
  Scene* s = scene();
  return s && id && s->sequences().IsRunning(id);
}

// The name is taken by value because the coroutine frame outlives the caller's string. With delay
// 2 and repeat 0.5 the waits end at about 2, 2.5 and 3 seconds; a repeat of 0 ends after one call.
// A failing call is logged and does not stop the repetition.
Sequence Component::DoInvoke(std::string operation, float delay, float repeat) {
  co_await Wait(delay);
  for (;;) {
    const OpInfo* op = Type().FindOp(operation, 0);
    if (op) {
      CallContext ctx{scene()};
      auto r = op->invoke(this, {}, ctx);
      if (!r) Log::Warn("invoke", Type().name + "." + operation + ": " + r.error().message);
    }
    if (repeat <= 0) co_return;
    co_await Wait(repeat);
  }
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
  InvokeRepeating(operation, delaySeconds, 0);
}

void Component::InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
  Scene* s = scene();
  if (!Type().FindOp(operation, 0)) {
    Log::Warn("invoke", Type().name + " has no operation " + std::string(operation));
    return;
  }
  if (!s || !isActiveAndEnabled()) return;
  // The last argument gives the sequence the operation's name, the key that CancelInvoke and
  // IsInvoking ask for.
  s->sequences().Start(this, DoInvoke(std::string(operation), delaySeconds, repeatSeconds), std::string(operation));
}

void Component::CancelInvoke(std::string_view operation) {
  if (Scene* s = scene()) s->sequences().CancelInvoke(this, operation);
}

void Component::CancelInvoke() { CancelInvoke(std::string_view{}); }

bool Component::IsInvoking(std::string_view operation) const {
  Scene* s = scene();
  return s && s->sequences().IsInvoking(this, operation);
}

void Component::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  if (Scene* s = c->scene()) {
    s->MarkForDestroy(c);
    return;
  }
  // Off-scene (a template being edited): nothing was awoken, remove at once.
  auto& list = c->owner_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      list.erase(it);
      return;
    }
}

void Component::Destroy(GameObject* o, float delaySeconds) {
  if (!o || o->IsDestroyed()) return;
  if (Scene* s = o->scene()) {
    s->MarkForDestroy(o, delaySeconds);
    return;
  }
  // A root without a parent is left to whoever holds it.
  if (GameObject* p = o->parent()) p->ReleaseChild(o);  // the returned owner deletes it
}

}  // namespace tk
