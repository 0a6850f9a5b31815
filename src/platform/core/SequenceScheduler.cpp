/*
 * Moves coroutine sequences from one wait to the next. Start takes over a sequence's frame, links
 * it to a runner and runs it; a wait then records in that runner what it needs and which frame to
 * continue. The stage methods test those records and resume the runner's leaf, while nested
 * sequences share their root's runner and pass control directly among themselves. Runners stay in
 * the list while depth_ is above zero, and Sweep removes the finished ones afterwards.
 */
#include "platform/core/SequenceScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/GameTime.h"
#include "platform/core/Log.h"

namespace tk {

// --- Sequence awaiters -------------------------------------------------------------------

bool Sequence::WaitAwaiter::await_ready() const noexcept {
  // A predicate that already holds costs no suspension; the other waits suspend even for zero
  // seconds.
  if (kind == WaitKind::Predicate && pred) return pred() == until;
  return false;
}

void Sequence::WaitAwaiter::await_suspend(Handle h) noexcept {
  SequenceRunner* r = h.promise().runner;
  r->leaf = h;
  r->kind = kind;
  const GameTime& t = r->scheduler->time();
  // Physics waits are stamped with the step count, the others with the frame count, so Wait(0)
  // begun in frame 10 ends in frame 11 at the earliest.
  r->stamp = kind == WaitKind::PhysicsStep ? r->scheduler->physicsSteps : t.frameCount;
  r->deadline = kind == WaitKind::GameTime ? t.time + seconds
                : kind == WaitKind::RealTime ? t.unscaledTime + seconds : 0;
  r->pred = pred;
  r->until = until;
}

co::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
  auto& cp = child.promise();
  cp.parent = parent;
  cp.runner = parent.promise().runner;
  // The child's waits are recorded in the shared runner; returning its handle starts it at once.
  cp.runner->leaf = child;
  return child;
}

co::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  SequenceRunner* r = p.runner;
  // A finished child continues its parent unless the runner failed or was asked to stop. Otherwise
  // the runner is marked done and control returns to Resume.
  if (p.parent && r && !r->stopRequested && !r->done) {
    r->leaf = p.parent;
    return p.parent;
  }
  if (r) {
    r->done = true;
    r->kind = WaitKind::None;
  }
  return co::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() noexcept {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("sequence", "a timed sequence failed and was stopped: " + what);
  // final_suspend runs next and sees `done`, so an exception in a nested sequence ends the whole
  // chain.
  if (runner) runner->done = true;
}

// --- Scheduler ---------------------------------------------------------------------------

SequenceScheduler::~SequenceScheduler() {
  for (auto& r : runners_)
    if (r->root) r->root.destroy();
}

SequenceId SequenceScheduler::Start(Component* owner, Sequence sequence, std::string invokeName) {
  if (!sequence.valid()) return 0;
  auto runner = std::make_unique<SequenceRunner>();
  SequenceRunner& r = *runner;
  r.id = nextId_++;
  r.owner = owner;
  r.root = r.leaf = sequence.Release();
  r.root.promise().runner = &r;
  r.invokeName = std::move(invokeName);
  r.scheduler = this;
  runners_.push_back(std::move(runner));
  Resume(r);
  // Read before Sweep, which frees the runner if the sequence has finished.
  SequenceId id = r.id;
  bool finished = r.done;
  if (depth_ == 0) Sweep();
  return finished ? 0 : id;
}

void SequenceScheduler::Resume(SequenceRunner& r) {
  r.kind = WaitKind::None;
  r.pred = nullptr;
  r.running = true;
  ++depth_;
  r.leaf.resume();
  --depth_;
  r.running = false;
  if (r.stopRequested) r.done = true;
}

void SequenceScheduler::Kill(SequenceRunner& r) {
  if (r.done && !r.root) return;
  // A frame cannot be destroyed while it executes, so a sequence that stops itself goes on to its
  // next suspension, where Resume marks it done.
  if (r.running) {
    r.stopRequested = true;  // destroyed once it suspends
    return;
  }
  r.done = true;
  if (r.root) {
    r.root.destroy();
    r.root = r.leaf = {};
  }
}

void SequenceScheduler::Sweep() {
  for (auto& r : runners_)
    if (r->done && r->root && !r->running) {
      r->root.destroy();
      r->root = r->leaf = {};
    }
  std::erase_if(runners_, [](const auto& r) { return r->done && !r->root; });
}

void SequenceScheduler::Stop(SequenceId id) {
  for (auto& r : runners_)
    if (r->id == id) Kill(*r);
  if (depth_ == 0) Sweep();
}

void SequenceScheduler::StopOwner(const Component* owner) {
  for (auto& r : runners_)
    if (r->owner == owner) Kill(*r);
  if (depth_ == 0) Sweep();
}

void SequenceScheduler::CancelInvoke(const Component* owner, std::string_view name) {
  // Only runners started with a name are delayed calls, so an empty `name` leaves plain sequences
  // alone.
  for (auto& r : runners_)
    if (r->owner == owner && !r->invokeName.empty() && (name.empty() || r->invokeName == name)) Kill(*r);
  if (depth_ == 0) Sweep();
}

bool SequenceScheduler::IsRunning(SequenceId id) const {
  return std::any_of(runners_.begin(), runners_.end(), [&](auto& r) { return r->id == id && !r->done; });
}

bool SequenceScheduler::IsInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(runners_.begin(), runners_.end(), [&](auto& r) {
    return r->owner == owner && !r->done && !r->invokeName.empty() && (name.empty() || r->invokeName == name);
  });
}

size_t SequenceScheduler::Count() const {
  return size_t(std::count_if(runners_.begin(), runners_.end(), [](auto& r) { return !r->done; }));
}

template <class Pred>
void SequenceScheduler::ResumeWhere(Pred ready) {
  // Runners started during this stage are not visited again: they already ran to their wait.
  const size_t n = runners_.size();
  // Keeps Sweep from erasing entries, so indices stay valid. The list may still grow and
  // reallocate, but the runners are held by pointer and do not move.
  ++depth_;
  for (size_t i = 0; i < n; ++i) {
    SequenceRunner& r = *runners_[i];
    if (r.done || r.running || r.kind == WaitKind::None) continue;
    if (ready(r)) Resume(r);
  }
  --depth_;
  if (depth_ == 0) Sweep();
}

void SequenceScheduler::ResumePhysicsStep() {
  ResumeWhere([&](SequenceRunner& r) { return r.kind == WaitKind::PhysicsStep && physicsSteps > r.stamp; });
}

void SequenceScheduler::ResumeFrame() {
  const uint64_t frame = time_.frameCount;
  ResumeWhere([&](SequenceRunner& r) {
    if (frame <= r.stamp) return false;
    switch (r.kind) {
      case WaitKind::Frame: return true;
      // The tolerance absorbs rounding: a 0.5 s wait begun at 2.0 may end from 2.49999 on.
      case WaitKind::GameTime: return time_.time >= r.deadline - 1e-5;
      case WaitKind::RealTime: return time_.unscaledTime >= r.deadline - 1e-5;
      case WaitKind::Predicate: return !r.pred || r.pred() == r.until;
      default: return false;
    }
  });
}

void SequenceScheduler::ResumeEndOfFrame() {
  ResumeWhere([](SequenceRunner& r) { return r.kind == WaitKind::EndOfFrame; });
}

}  // namespace tk
