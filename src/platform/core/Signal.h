// A notification with typed arguments (coin counters, heart displays, the language switch).
// `Connect` returns a Connection that the subscriber keeps as a member: it ends the subscription
// in its destructor, so a subscriber never unsubscribes by hand. Subscribers are called in the
// order they connected; a call may connect or end connections (its own included) while the
// signal is raised: ended ones are not called again, new ones wait for the next Raise. A
// Connection may outlive its signal (ending it then does nothing), and a call may destroy the
// signal's owner mid-Raise. Single-threaded, like the frame.
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tk {

namespace detail {
// What a Connection needs to end itself, kept alive by the signal and watched weakly.
struct SignalSlots {
  virtual ~SignalSlots() = default;
  virtual void Remove(int token) = 0;
  virtual bool Has(int token) const = 0;
};
}  // namespace detail

// Move-only; ends its subscription when destroyed or when `Disconnect` is called. An empty
// (default) Connection does nothing.
class [[nodiscard]] Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SignalSlots> slots, int token) : slots_(std::move(slots)), token_(token) {}
  Connection(Connection&& o) noexcept : slots_(std::move(o.slots_)), token_(std::exchange(o.token_, 0)) {}
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      slots_ = std::move(o.slots_);
      token_ = std::exchange(o.token_, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto s = slots_.lock(); s && token_) s->Remove(token_);
    slots_.reset();
    token_ = 0;
  }
  // Whether the subscription still stands (false once ended, cleared, or its signal gone).
  bool Connected() const {
    auto s = slots_.lock();
    return s && token_ && s->Has(token_);
  }

 private:
  std::weak_ptr<detail::SignalSlots> slots_;
  int token_ = 0;
};

template <class... A>
class Signal {
 public:
  using Callback = std::function<void(A...)>;
  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  // A round under way when the signal goes calls no one further.
  ~Signal() { slots_->subs.clear(); }

  Connection Connect(Callback cb) {
    int token = slots_->next++;
    slots_->subs.push_back({token, std::make_shared<Callback>(std::move(cb))});
    return Connection(slots_, token);
  }
  void Raise(A... args) {
    // The slots stay alive through the round even when a call destroys this signal; the copy
    // keeps each callback alive while it runs, even when it ends its own connection.
    std::shared_ptr<Slots> slots = slots_;
    auto snapshot = slots->subs;
    for (auto& s : snapshot)
      if (slots->Has(s.token)) (*s.cb)(args...);
  }
  size_t Count() const { return slots_->subs.size(); }
  // Ends every subscription (their Connections then do nothing).
  void Clear() { slots_->subs.clear(); }

 private:
  struct Sub {
    int token;
    std::shared_ptr<Callback> cb;
  };
  struct Slots final : detail::SignalSlots {
    std::vector<Sub> subs;
    int next = 1;
    void Remove(int token) override {
      std::erase_if(subs, [&](const Sub& s) { return s.token == token; });
    }
    bool Has(int token) const override {
      for (const Sub& s : subs)
        if (s.token == token) return true;
      return false;
    }
  };
  std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace tk
