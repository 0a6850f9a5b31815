// The authored parts of an Animator: states made of tweens, and transitions between states.
// Plain data copied with the component; scene files write them as JSON (docs/ui-format.md).
#pragma once
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

namespace tk {

// What a tween drives on the animated object.
enum class AnimProperty { Scale, Position, AnchoredPosition, Alpha, Rotation };
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InBack, OutBack };

// Eased progress for t in [0, 1].
float ApplyEase(Ease ease, float t);

struct AnimatorTween {
  AnimProperty property = AnimProperty::Scale;
  Vec2 from, to;           // scalar properties (alpha, rotation) use x
  bool hasFrom = false;    // without "from" the tween starts at the value found on entering
  float delay = 0;         // seconds after the state starts
  float duration = 0;      // seconds
  Ease ease = Ease::Linear;
};

struct AnimatorState {
  std::string name;
  std::vector<AnimatorTween> tweens;
  bool loop = false;         // a looping state starts over and never finishes
  std::string next;          // entered when this state finishes ("" = stay)
  std::string onFinish;      // operation called on the object's components when it finishes
  // Seconds until every tween has ended.
  float Length() const;
};

// Fires from `from` ("Any" or "" = every state) to `to` when its trigger is set (consumed) and
// its flag, if any, has the wanted value. A transition without trigger and flag never fires.
struct AnimatorTransition {
  std::string from = "Any";
  std::string to;
  std::string trigger;
  std::string flag;
  bool flagValue = true;
};

template <>
struct Codec<AnimatorTween> {
  static std::string TypeName() { return "AnimatorTween"; }
  static Json ToJson(const AnimatorTween& t, const SaveContext& ctx);
  static Status FromJson(AnimatorTween& t, const Json& j, LoadContext& ctx, const std::string& field);
  static void Copy(const AnimatorTween& from, AnimatorTween& to, const RefRemap&) { to = from; }
  static Result<AnimatorTween> FromArg(const Json& j, CallContext& ctx);
};

template <>
struct Codec<AnimatorState> {
  static std::string TypeName() { return "AnimatorState"; }
  static Json ToJson(const AnimatorState& s, const SaveContext& ctx);
  static Status FromJson(AnimatorState& s, const Json& j, LoadContext& ctx, const std::string& field);
  static void Copy(const AnimatorState& from, AnimatorState& to, const RefRemap&) { to = from; }
  static Result<AnimatorState> FromArg(const Json& j, CallContext& ctx);
};

template <>
struct Codec<AnimatorTransition> {
  static std::string TypeName() { return "AnimatorTransition"; }
  static Json ToJson(const AnimatorTransition& t, const SaveContext& ctx);
  static Status FromJson(AnimatorTransition& t, const Json& j, LoadContext& ctx, const std::string& field);
  static void Copy(const AnimatorTransition& from, AnimatorTransition& to, const RefRemap&) { to = from; }
  static Result<AnimatorTransition> FromArg(const Json& j, CallContext& ctx);
};

}  // namespace tk

TK_ENUM(tk::AnimProperty, "Scale", "Position", "AnchoredPosition", "Alpha", "Rotation")
TK_ENUM(tk::Ease, "Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic", "InBack", "OutBack")
