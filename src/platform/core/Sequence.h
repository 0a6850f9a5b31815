// Timed sequences: operations that run over time, written as C++20 coroutines.
//
//   Sequence DoOpen() { co_await Wait(0.5f); Show(); co_await Until([&] { return ready; }); }
//   void Open() { StartSequence(DoOpen()); }
//
// A Sequence is lazy; Component::StartSequence runs it at once up to its first wait and the
// scene's SequenceScheduler resumes it at the right stage of the frame. `co_await Other()` runs a
// nested sequence to its end. The owning component stops its sequences when its object is
// deactivated and destroys their frames when it is destroyed, so code after a co_await never
// needs to ask whether `this` is still alive.
#pragma once
#include "platform/core/Coroutine.h"
#include <cstdint>
#include <functional>
#include <utility>

namespace tk {

using SequenceId = uint64_t;
struct SequenceRunner;

// Waits that can be awaited inside a Sequence.
// The waits have constructors (not only aggregate initialisation) so that `Wait(0.5f)` reads
// the same with every compiler the game is built with.
struct Wait {  // game time (scaled); Wait(0) waits for the next frame
  float seconds;
  explicit Wait(float s) : seconds(s) {}
};
struct WaitRealtime {  // real time, not scaled
  float seconds;
  explicit WaitRealtime(float s) : seconds(s) {}
};
struct NextFrame {};                      // the sequence stage of the next frame
struct NextPhysicsStep {};                // after the next physics step's FixedUpdate
struct EndOfFrame {};                     // after LateUpdate of this frame
struct Until {  // resumes once pred() is true (checked each frame)
  std::function<bool()> pred;
  explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
};
struct While {  // resumes once pred() is false
  std::function<bool()> pred;
  explicit While(std::function<bool()> p) : pred(std::move(p)) {}
};

enum class WaitKind { None, GameTime, RealTime, Frame, PhysicsStep, EndOfFrame, Predicate };

class Sequence {
 public:
  struct promise_type;
  using Handle = co::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> pred;
    bool until = true;
    bool await_ready() const noexcept;
    void await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    co::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    co::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    SequenceRunner* runner = nullptr;
    Handle parent;
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(Wait w) { return {WaitKind::GameTime, w.seconds}; }
    WaitAwaiter await_transform(WaitRealtime w) { return {WaitKind::RealTime, w.seconds}; }
    WaitAwaiter await_transform(NextFrame) { return {WaitKind::Frame}; }
    WaitAwaiter await_transform(NextPhysicsStep) { return {WaitKind::PhysicsStep}; }
    WaitAwaiter await_transform(EndOfFrame) { return {WaitKind::EndOfFrame}; }
    WaitAwaiter await_transform(Until u) { return {WaitKind::Predicate, 0, std::move(u.pred), true}; }
    WaitAwaiter await_transform(While w) { return {WaitKind::Predicate, 0, std::move(w.pred), false}; }
    ChildAwaiter await_transform(Sequence&& child) { return {child.handle_}; }
    ChildAwaiter await_transform(Sequence& child) { return {child.handle_}; }
  };

  Sequence() = default;
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { Reset(); }

  bool valid() const { return bool(handle_); }
  // Hands the coroutine frame to a runner (the scheduler owns it from then on).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace tk
