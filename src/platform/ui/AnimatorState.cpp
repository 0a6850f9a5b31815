/*
 * Converts tweens, states and transitions to and from JSON and supplies the easing and length
 * arithmetic that playback uses. The FromJson functions share a pattern: OnlyKeys rejects unknown
 * keys, the target is reset to its defaults, Read fills in the keys that are present, and the
 * first failure is returned. ToJson leaves out optional values that are unset, counting on that
 * reset to bring them back. Operation arguments go through FromArgVia and so meet the same checks.
 */
#include "platform/ui/AnimatorState.h"

#include <algorithm>
#include <cmath>

namespace tk {
namespace {

bool IsScalar(AnimProperty p) { return p == AnimProperty::Alpha || p == AnimProperty::Rotation; }

// A tween value: [x, y], or one number (both sides for scale, x for the scalar properties).
Status ParseValue(Vec2& v, const Json& j, AnimProperty p) {
  if (j.is_number()) {
    float x = j.get<float>();
    // Positions accept a single number too: 5 becomes {5, 0}, while for scale 2 becomes {2, 2}.
    v = p == AnimProperty::Scale ? Vec2{x, x} : Vec2{x, 0};
    return {};
  }
  return Codec<Vec2>::Parse(v, j);
}

Json WriteValue(Vec2 v, AnimProperty p) { return IsScalar(p) ? Json(v.x) : Json::array({v.x, v.y}); }

// Refuses keys a kind of entry does not know: a misspelt key must not pass silently.
Status OnlyKeys(const Json& j, std::initializer_list<const char*> keys, const char* what) {
  if (!j.is_object()) return Error{"", "", std::string("expected a ") + what + " object, got " + j.dump()};
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
      return Error{"", "", std::string("unknown key \"") + it.key() + "\" of a " + what};
  return {};
}

// An absent key succeeds and leaves `out` as it was, which is why callers reset their object
// first. Errors gain the key as a prefix, so nested ones read from the outside in, with "tweens: "
// before the inner message.
template <class T>
Status Read(const Json& j, const char* key, T& out, LoadContext& ctx, const std::string& field) {
  if (!j.contains(key)) return {};
  if (auto s = Codec<T>::FromJson(out, j.at(key), ctx, field); !s) {
    Error e = s.error();
    e.message = std::string(key) + ": " + e.message;
    return e;
  }
  return {};
}

template <class T>
Result<T> FromArgVia(const Json& j, CallContext&) {
  T out;
  LoadContext ctx;
  if (auto s = Codec<T>::FromJson(out, j, ctx, ""); !s) return s.error();
  return out;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
  t = Clamp01(t);
  constexpr float kBack = 1.70158f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    // Dips below 0 before rising: at t = 0.5 it is about 0.338 - 0.425, or -0.088.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    // InBack mirrored, with u running from -1 to 0: it rises above 1, to about 1.088 at t = 0.5,
    // then settles on 1.
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
  }
  return t;
}

// The latest end among the tweens, not their sum: one ending at 0.2 + 0.3 and one at 0 + 0.4 give
// 0.5. No tweens give 0.
float AnimatorState::Length() const {
  float len = 0;
  for (const AnimatorTween& t : tweens) len = std::max(len, t.delay + std::max(0.0f, t.duration));
  return len;
}

Json Codec<AnimatorTween>::ToJson(const AnimatorTween& t, const SaveContext& ctx) {
  Json j{{"property", Codec<AnimProperty>::ToJson(t.property, ctx)}, {"to", WriteValue(t.to, t.property)},
         {"duration", t.duration}};
  // A missing "from" means starting from the value the property has on entering the state.
  if (t.hasFrom) j["from"] = WriteValue(t.from, t.property);
  if (t.delay != 0) j["delay"] = t.delay;
  if (t.ease != Ease::Linear) j["ease"] = Codec<Ease>::ToJson(t.ease, ctx);
  return j;
}

Status Codec<AnimatorTween>::FromJson(AnimatorTween& t, const Json& j, LoadContext& ctx, const std::string& field) {
  if (auto s = OnlyKeys(j, {"property", "from", "to", "delay", "duration", "ease"}, "tween"); !s) return s;
  if (!j.contains("property") || !j.contains("to")) return Error{"", "", "a tween needs \"property\" and \"to\""};
  t = AnimatorTween{};
  // Read first because ParseValue interprets a single number according to the property.
  if (auto s = Read(j, "property", t.property, ctx, field); !s) return s;
  if (auto s = ParseValue(t.to, j.at("to"), t.property); !s) return Error{"", "", "to: " + s.error().message};
  if (j.contains("from")) {
    if (auto s = ParseValue(t.from, j.at("from"), t.property); !s) return Error{"", "", "from: " + s.error().message};
    t.hasFrom = true;
  }
  if (auto s = Read(j, "delay", t.delay, ctx, field); !s) return s;
  if (auto s = Read(j, "duration", t.duration, ctx, field); !s) return s;
  if (auto s = Read(j, "ease", t.ease, ctx, field); !s) return s;
  // The negated comparisons also catch NaN, which a plain `< 0` would let through.
  if (!(t.duration >= 0) || !(t.delay >= 0) || !std::isfinite(t.duration) || !std::isfinite(t.delay))
    return Error{"", "", "delay and duration must be 0 or more"};
  return {};
}

Result<AnimatorTween> Codec<AnimatorTween>::FromArg(const Json& j, CallContext& ctx) {
  return FromArgVia<AnimatorTween>(j, ctx);
}

Json Codec<AnimatorState>::ToJson(const AnimatorState& s, const SaveContext& ctx) {
  Json j{{"name", s.name}, {"tweens", Codec<std::vector<AnimatorTween>>::ToJson(s.tweens, ctx)}};
  if (s.loop) j["loop"] = true;
  if (!s.next.empty()) j["next"] = s.next;
  if (!s.onFinish.empty()) j["onFinish"] = s.onFinish;
  return j;
}

Status Codec<AnimatorState>::FromJson(AnimatorState& s, const Json& j, LoadContext& ctx, const std::string& field) {
  if (auto st = OnlyKeys(j, {"name", "tweens", "loop", "next", "onFinish"}, "state"); !st) return st;
  s = AnimatorState{};
  if (auto st = Read(j, "name", s.name, ctx, field); !st) return st;
  // Transitions, `next` and Play find states by name. Whether names are unique is left to
  // Animator::Validate, which sees the whole list.
  if (s.name.empty()) return Error{"", "", "a state needs a \"name\""};
  if (auto st = Read(j, "tweens", s.tweens, ctx, field); !st) return st;
  if (auto st = Read(j, "loop", s.loop, ctx, field); !st) return st;
  if (auto st = Read(j, "next", s.next, ctx, field); !st) return st;
  return Read(j, "onFinish", s.onFinish, ctx, field);
}

Result<AnimatorState> Codec<AnimatorState>::FromArg(const Json& j, CallContext& ctx) {
  return FromArgVia<AnimatorState>(j, ctx);
}

Json Codec<AnimatorTransition>::ToJson(const AnimatorTransition& t, const SaveContext&) {
  Json j{{"from", t.from}, {"to", t.to}};
  if (!t.trigger.empty()) j["trigger"] = t.trigger;
  // flagValue matters only with a flag, so the two are written together or not at all.
  if (!t.flag.empty()) {
    j["flag"] = t.flag;
    j["flagValue"] = t.flagValue;
  }
  return j;
}

Status Codec<AnimatorTransition>::FromJson(AnimatorTransition& t, const Json& j, LoadContext& ctx,
                                           const std::string& field) {
  if (auto s = OnlyKeys(j, {"from", "to", "trigger", "flag", "flagValue"}, "transition"); !s) return s;
  t = AnimatorTransition{};
  if (auto s = Read(j, "from", t.from, ctx, field); !s) return s;
  if (auto s = Read(j, "to", t.to, ctx, field); !s) return s;
  if (auto s = Read(j, "trigger", t.trigger, ctx, field); !s) return s;
  if (auto s = Read(j, "flag", t.flag, ctx, field); !s) return s;
  if (auto s = Read(j, "flagValue", t.flagValue, ctx, field); !s) return s;
  if (t.to.empty()) return Error{"", "", "a transition needs \"to\""};
  // With neither condition, TryTransitions would take the transition as soon as its `from` state
  // was current.
  if (t.trigger.empty() && t.flag.empty()) return Error{"", "", "a transition needs a \"trigger\" or a \"flag\""};
  return {};
}

Result<AnimatorTransition> Codec<AnimatorTransition>::FromArg(const Json& j, CallContext& ctx) {
  return FromArgVia<AnimatorTransition>(j, ctx);
}

}  // namespace tk
