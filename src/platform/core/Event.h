// An event that a scene file can bind (a button's onClick): persistent calls written in the file
// (target object, operation name, arguments) plus listeners added in code. Copies of a tree get
// the persistent calls with their targets remapped into the copy; code listeners are not copied.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

namespace tk {

struct PersistentCall {
  Ref<GameObject> target;
  std::string component;   // type name on the target ("" = the first that has the operation)
  std::string operation;
  std::vector<Json> args;
};

class Event {
 public:
  using Listener = std::function<void()>;
  // Returns a token for RemoveListener.
  int AddListener(Listener l);
  void RemoveListener(int token);
  void RemoveAllListeners();
  // Runs the persistent calls (in file order), then the listeners (in the order added). A
  // listener may add or remove listeners while it runs.
  void Invoke();
  size_t ListenerCount() const { return listeners_.size(); }

  std::vector<PersistentCall> calls;

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int next_ = 1;
};

template <>
struct Codec<Event> {
  static std::string TypeName() { return "Event"; }
  static Json ToJson(const Event& e, const SaveContext& ctx);
  static Status FromJson(Event& e, const Json& j, LoadContext& ctx, const std::string& field);
  static void Copy(const Event& from, Event& to, const RefRemap& remap);
};

}  // namespace tk
