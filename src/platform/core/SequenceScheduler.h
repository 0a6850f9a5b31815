// Runs the timed sequences of one scene. Owned by the Scene; components reach it through
// Component::StartSequence. Sequences are resumed in the order they were started.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Sequence.h"

namespace tk {

class Component;
struct GameTime;

struct SequenceRunner {
  SequenceId id = 0;
  Component* owner = nullptr;
  Sequence::Handle root, leaf;
  WaitKind kind = WaitKind::None;
  double deadline = 0;      // GameTime / RealTime
  uint64_t stamp = 0;       // frame (or physics step) at which the wait began
  std::function<bool()> pred;
  bool until = true;
  bool running = false, done = false, stopRequested = false;
  std::string invokeName;   // delayed calls carry the operation's name
  class SequenceScheduler* scheduler = nullptr;
};

class SequenceScheduler {
 public:
  explicit SequenceScheduler(const GameTime& time) : time_(time) {}
  ~SequenceScheduler();

  // Takes the sequence and runs it to its first wait. Returns 0 when it finished at once.
  SequenceId Start(Component* owner, Sequence sequence, std::string invokeName = {});
  void Stop(SequenceId id);
  void StopOwner(const Component* owner);
  void CancelInvoke(const Component* owner, std::string_view name);  // empty name: all
  bool IsRunning(SequenceId id) const;
  bool IsInvoking(const Component* owner, std::string_view name) const;
  size_t Count() const;

  // Frame stages (called by the scene).
  void ResumePhysicsStep();
  void ResumeFrame();        // time, real-time, frame and predicate waits
  void ResumeEndOfFrame();

  const GameTime& time() const { return time_; }
  uint64_t physicsSteps = 0;  // advanced by the scene after each step

 private:
  friend struct Sequence::WaitAwaiter;
  template <class Pred>
  void ResumeWhere(Pred ready);
  void Resume(SequenceRunner& r);
  void Kill(SequenceRunner& r);
  void Sweep();

  const GameTime& time_;
  std::vector<std::unique_ptr<SequenceRunner>> runners_;
  SequenceId nextId_ = 1;
  int depth_ = 0;  // > 0 while a stage is iterating
};

}  // namespace tk
