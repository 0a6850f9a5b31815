/*
 * Runs an event's bound calls and code listeners, and carries the bound calls to and from JSON.
 * Loading fills in names and arguments at once but only queues the target path, so a call has no
 * target until the pending references are resolved, and Invoke skips it until then. Invoke looks
 * the operation up by name and argument count each time.
 */
#include "platform/core/Event.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace tk {

int Event::AddListener(Listener l) {
  listeners_.emplace_back(next_, std::move(l));
  return next_++;
}

void Event::RemoveListener(int token) {
  std::erase_if(listeners_, [&](auto& p) { return p.first == token; });
}

void Event::RemoveAllListeners() { listeners_.clear(); }

void Event::Invoke() {
  // Works on a copy, because an operation may change calls while it runs.
  for (const PersistentCall& call : std::vector<PersistentCall>(calls)) {
    GameObject* o = call.target.get();
    if (!o) continue;
    for (auto& c : o->components()) {
      if (c->IsDestroyed() || (!call.component.empty() && c->Type().name != call.component)) continue;
      const OpInfo* op = c->Type().FindOp(call.operation, int(call.args.size()));
      if (!op) continue;
      CallContext ctx{o->scene()};
      if (auto r = op->invoke(c.get(), call.args, ctx); !r)
        Log::Warn("event", o->Path() + " " + call.operation + ": " + r.error().message);
      // One component answers each call; stopping here also avoids walking on through a list the
      // operation may have changed.
      break;
    }
  }
  // Taken after the bound calls, so listeners they add run in this round. One removed by an
  // earlier listener still runs this time, and one added by a listener waits for the next Invoke.
  auto snapshot = listeners_;
  for (auto& [token, l] : snapshot)
    if (l) l();
}

Json Codec<Event>::ToJson(const Event& e, const SaveContext& ctx) {
  Json out = Json::array();
  for (auto& c : e.calls) {
    Json j = {{"target", Codec<Ref<GameObject>>::ToJson(c.target, ctx)}, {"op", c.operation}};
    if (!c.component.empty()) j["component"] = c.component;
    if (!c.args.empty()) j["args"] = c.args;
    out.push_back(std::move(j));
  }
  return out;
}

Status Codec<Event>::FromJson(Event& e, const Json& j, LoadContext& ctx, const std::string& field) {
  if (!j.is_array()) return Error{"", "", "expected a list of {\"target\": path, \"op\": name, \"args\": [...]}"};
  e.calls.clear();
  // Sized once up front: the pending entries made below hold references to each call's target,
  // which a growing vector would move.
  e.calls.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& c = j[i];
    const std::string at = "[" + std::to_string(i) + "]";
    if (!c.is_object() || !c.contains("op") || !c["op"].is_string())
      return Error{"", "", at + ": expected {\"target\": path, \"op\": name}"};
    PersistentCall& call = e.calls[i];
    call.operation = c["op"].get<std::string>();
    if (c.contains("component")) {
      if (!c["component"].is_string()) return Error{"", "", at + ".component: expected a type name"};
      call.component = c["component"].get<std::string>();
    }
    if (c.contains("args")) {
      if (!c["args"].is_array()) return Error{"", "", at + ".args: expected a list"};
      for (auto& a : c["args"]) call.args.push_back(a);
    }
    // A missing target means the path ".", while an explicit null leaves the call without a
    // target.
    Json target = c.contains("target") ? c["target"] : Json(".");
    if (auto s = Codec<Ref<GameObject>>::FromJson(call.target, target, ctx, field + at + ".target"); !s)
      return Error{"", "", at + ".target: " + s.error().message};
  }
  return {};
}

void Codec<Event>::Copy(const Event& from, Event& to, const RefRemap& remap) {
  to.calls = from.calls;
  for (auto& c : to.calls) c.target = Ref<GameObject>(static_cast<GameObject*>(remap(c.target.get())));
}

}  // namespace tk
