/*
 * Plays one state at a time on a scene object and moves between states on triggers and flags.
 * Update first lets TryTransitions change the state, then advances the clock, writes the tweened
 * values through Sample and, once a non-looping state has run its length, calls Finish. Enter is
 * the one way into a state: it resets the clock and records the starting values that Sample blends
 * from. States refer to each other by name, and IndexOf resolves the names at the moment of use.
 */
#include "platform/ui/Animator.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tk {

TK_REGISTER_COMPONENT(Animator) {
  t.Field("states", &Animator::states).Field("transitions", &Animator::transitions);
  t.Field("defaultState", &Animator::defaultState).Field("unscaledTime", &Animator::unscaledTime);
  t.Field("speed", &Animator::speed);
  t.Op("SetTrigger", &Animator::SetTrigger).Op("ResetTrigger", &Animator::ResetTrigger);
  t.Op("SetBool", &Animator::SetBool).Op("GetBool", &Animator::GetBool).Op("Play", &Animator::Play);
  t.Op("GetCurrentState", &Animator::GetCurrentState).Op("IsInState", &Animator::IsInState);
}

Status Animator::Validate() const {
  const std::string file = gameObject() ? gameObject()->Path() : "";
  auto known = [&](const std::string& n) { return IndexOf(n) >= 0; };
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string field = "states[" + std::to_string(i) + "]";
    // IndexOf returns the first match, so with "Show" at 0 and 2 the check at i = 2 gets 0 and
    // reports the duplicate.
    if (IndexOf(states[i].name) != int(i)) return Error{file, field, "a second state named " + states[i].name};
    if (!states[i].next.empty() && !known(states[i].next))
      return Error{file, field + ".next", "no state named " + states[i].next};
  }
  if (!defaultState.empty() && !known(defaultState)) return Error{file, "defaultState", "no state named " + defaultState};
  for (size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    const std::string field = "transitions[" + std::to_string(i) + "]";
    if (!known(t.to)) return Error{file, field + ".to", "no state named " + t.to};
    if (!t.from.empty() && t.from != "Any" && !known(t.from)) return Error{file, field + ".from", "no state named " + t.from};
  }
  return {};
}

void Animator::Awake() {
  // A failed check is only logged. The animator still runs: OnEnable falls back to the first
  // state, and TryTransitions and Finish pass over names they cannot find.
  if (auto s = Validate(); !s) Log::Error("ui", s.error().ToString());
}

void Animator::OnEnable() {
  triggers_.clear();
  if (states.empty()) return;
  int start = defaultState.empty() ? 0 : IndexOf(defaultState);
  Enter(start < 0 ? 0 : start);
}

int Animator::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

void Animator::SetTrigger(std::string name) { triggers_.insert(std::move(name)); }
void Animator::ResetTrigger(std::string name) { triggers_.erase(name); }
void Animator::SetBool(std::string name, bool value) { flags_[std::move(name)] = value; }

bool Animator::GetBool(std::string name) const {
  auto it = flags_.find(name);
  return it != flags_.end() && it->second;
}

std::string Animator::GetCurrentState() const {
  return current_ >= 0 && current_ < int(states.size()) ? states[current_].name : std::string();
}

void Animator::Play(std::string state) {
  int i = IndexOf(state);
  if (i < 0) {
    Log::Error("ui", gameObject()->Path() + ": Animator has no state named " + state);
    return;
  }
  Enter(i);
}

// Needs a valid index. starts_ runs parallel to the state's tweens and must be filled before
// Sample, which overwrites the very properties being read.
void Animator::Enter(int index) {
  current_ = index;
  time_ = 0;
  finished_ = false;
  const AnimatorState& s = states[index];
  starts_.clear();
  for (const AnimatorTween& t : s.tweens) starts_.push_back(ReadProperty(t.property));
  Sample();
}

void Animator::Sample() {
  if (current_ < 0) return;
  const AnimatorState& s = states[current_];
  for (size_t i = 0; i < s.tweens.size(); ++i) {
    const AnimatorTween& t = s.tweens[i];
    if (time_ < t.delay && !t.hasFrom) continue;  // a delayed tween from "here" waits in place
    // With delay 0.5 and duration 2, time 1.5 gives 0.5. A zero duration cannot be divided by, so
    // it jumps from 0 to 1 when the delay is over.
    const float progress = t.duration > 0 ? (time_ - t.delay) / t.duration : (time_ >= t.delay ? 1.0f : 0.0f);
    // The clamp holds `from` during the delay and `to` after the end. The Back eases return values
    // outside 0 to 1, so a tween can briefly pass its target.
    const float e = ApplyEase(t.ease, Clamp01(progress));
    const Vec2 from = t.hasFrom ? t.from : starts_[i];
    WriteProperty(t.property, from + (t.to - from) * e);
  }
}

// The first matching transition in list order wins, and at most one is taken per Update. Where a
// trigger and a flag are both given, both must hold.
bool Animator::TryTransitions() {
  const std::string current = GetCurrentState();
  for (const AnimatorTransition& t : transitions) {
    const bool any = t.from.empty() || t.from == "Any";
    if (!any && t.from != current) continue;
    if (!t.trigger.empty() && !triggers_.count(t.trigger)) continue;
    if (!t.flag.empty() && GetBool(t.flag) != t.flagValue) continue;
    // A flag alone would restart the state it leads to every frame.
    if (t.trigger.empty() && t.to == current) continue;
    const int to = IndexOf(t.to);
    if (to < 0) continue;
    // Only the trigger that was used is spent; others stay set until a transition takes them,
    // ResetTrigger removes them or the object is enabled again.
    if (!t.trigger.empty()) triggers_.erase(t.trigger);
    Enter(to);
    return true;
  }
  return false;
}

void Animator::Update() {
  if (current_ < 0 || states.empty()) return;
  TryTransitions();
  const GameTime& clock = scene()->time();
  const float dt = (unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime) * speed;
  const AnimatorState& s = states[current_];
  const float length = s.Length();
  time_ += dt;
  // Keeps the remainder so that loops stay in step: length 2 and time 2.3 continue at 0.3. The
  // length check keeps fmod from dividing by 0.
  if (s.loop && length > 0 && time_ >= length) time_ = std::fmod(time_, length);
  Sample();
  // A state without tweens holds until a transition leaves it, unless it leads somewhere.
  const bool rest = s.tweens.empty() && s.next.empty() && s.onFinish.empty();
  if (!s.loop && !rest && !finished_ && time_ >= length) Finish();
}

void Animator::Finish() {
  // Enter clears this flag. If a callback replays this same state, current_ still equals index,
  // and the cleared flag is what stops `next` from cutting the replay short.
  finished_ = true;
  const int index = current_;
  // Copied because the listeners and the operation may change the states list.
  const std::string name = states[index].name;
  const std::string op = states[index].onFinish;
  const std::string next = states[index].next;
  stateFinished.Raise(name);
  if (!op.empty()) {
    bool called = false;
    // Copy the list's pointers: the call may change the object (deactivate it, add components).
    std::vector<Component*> targets;
    for (auto& c : gameObject()->components()) targets.push_back(c.get());
    for (Component* c : targets) {
      const OpInfo* info = c->Type().FindOp(op, 0);
      if (!info || info->isStatic) continue;
      CallContext ctx{scene()};
      if (auto r = info->invoke(c, {}, ctx); !r) Log::Error("ui", gameObject()->Path() + ": " + op + ": " + r.error().ToString());
      called = true;
      break;
    }
    if (!called) Log::Error("ui", gameObject()->Path() + ": no component has an operation " + op + " (onFinish of " + name + ")");
  }
  // The finish call may have left the state (Play) or switched the object off.
  if (!next.empty() && current_ == index && finished_ && isActiveAndEnabled()) {
    if (int n = IndexOf(next); n >= 0) Enter(n);
  }
}

// Scalar properties travel in x with y at 0. With neither a CanvasGroup nor a Graphic, alpha reads
// as 1 and WriteProperty changes nothing.
Vec2 Animator::ReadProperty(AnimProperty p) const {
  switch (p) {
    case AnimProperty::Scale: return transform().localScale();
    case AnimProperty::Position: return transform().localPosition();
    case AnimProperty::AnchoredPosition:
      if (auto* rt = GetComponent<RectTransform>()) return rt->anchoredPosition;
      return transform().localPosition();
    case AnimProperty::Alpha:
      if (auto* g = GetComponent<CanvasGroup>()) return {g->alpha, 0};
      if (auto* g = GetComponent<Graphic>()) return {g->color.a, 0};
      return {1, 0};
    case AnimProperty::Rotation: return {transform().localRotation(), 0};
  }
  return {};
}

// Must look for its targets in the same order as ReadProperty, or a tween would start from one
// component's value and change another's. Alpha is clamped because the Back eases can overshoot.
void Animator::WriteProperty(AnimProperty p, Vec2 v) {
  switch (p) {
    case AnimProperty::Scale: transform().SetLocalScale(v); break;
    case AnimProperty::Position: transform().SetLocalPosition(v); break;
    case AnimProperty::AnchoredPosition:
      if (auto* rt = GetComponent<RectTransform>()) rt->anchoredPosition = v;
      else transform().SetLocalPosition(v);
      break;
    case AnimProperty::Alpha:
      if (auto* g = GetComponent<CanvasGroup>()) g->alpha = Clamp01(v.x);
      else if (auto* gr = GetComponent<Graphic>()) gr->color.a = Clamp01(v.x);
      break;
    case AnimProperty::Rotation: transform().SetLocalRotation(v.x); break;
  }
}

}  // namespace tk
