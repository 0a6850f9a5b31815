// The animation controller of a UI element or a piece of scenery: authored states that tween the
// object's scale, local position, anchored position, alpha (through its CanvasGroup, else its
// Graphic) and rotation, and transitions between states on named triggers ("Show", "Hide",
// "Open", "Close" ...) and boolean flags. docs/ui-format.md describes the authoring.
//
// Lifetime: enabling the object enters the default state (from its first pose, so nothing shows
// un-animated for a frame) and forgets triggers that were set; flags are kept. Triggers and flags
// are evaluated in Update, so a trigger set during a frame takes effect in the animator's next
// Update. When a state that does not loop ends, stateFinished is raised, the state's onFinish
// operation is called on the object's components (a panel's close animation calls "Deactive"),
// then its `next` state is entered if the object is still active. A state without tweens, next
// or onFinish is a resting state ("Shown", "Idle"): it never finishes.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/AnimatorState.h"

namespace tk {

class Animator : public Component {
  TK_COMPONENT(Animator, Component)
 public:
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;   // "" = the first state
  bool unscaledTime = false;  // real time: panels keep animating while the game is paused
  float speed = 1;

  // Raised with the state's name when a state that does not loop ends. Listeners added in code
  // must be removed before they die.
  Signal<const std::string&> stateFinished;

  void SetTrigger(std::string name);
  void ResetTrigger(std::string name);
  bool HasTrigger(const std::string& name) const { return triggers_.count(name) > 0; }
  void SetBool(std::string name, bool value);
  bool GetBool(std::string name) const;
  // Enters a state at once (no transition needed); unknown names are logged and ignored.
  void Play(std::string state);
  // The current state's name ("" before the object was first enabled).
  std::string GetCurrentState() const;
  bool IsInState(std::string state) const { return GetCurrentState() == state; }
  float StateTime() const { return time_; }
  bool IsStateFinished() const { return finished_; }
  // Checks that every state name used (default, next, transitions) exists and names are unique.
  Status Validate() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  int IndexOf(const std::string& name) const;
  void Enter(int index);
  void Sample();
  bool TryTransitions();
  void Finish();
  Vec2 ReadProperty(AnimProperty p) const;
  void WriteProperty(AnimProperty p, Vec2 v);

  int current_ = -1;
  float time_ = 0;
  bool finished_ = false;
  std::vector<Vec2> starts_;  // the value of each tween's property on entering the state
  std::set<std::string> triggers_;
  std::map<std::string, bool> flags_;
};

}  // namespace tk
