// A notification with typed arguments (coin counters, heart displays). Subscribers are called in
// the order they subscribed; they may subscribe or unsubscribe while being notified (removed ones
// are not called again; added ones wait for the next Raise). Single-threaded, like the frame.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tk {

template <class... A>
class Signal {
 public:
  using Callback = std::function<void(A...)>;
  int Subscribe(Callback cb) {
    subs_.push_back({next_, std::make_shared<Callback>(std::move(cb))});
    return next_++;
  }
  void Unsubscribe(int token) {
    std::erase_if(subs_, [&](auto& s) { return s.token == token; });
  }
  void Raise(A... args) {
    auto snapshot = subs_;
    for (auto& s : snapshot)
      if (std::any_of(subs_.begin(), subs_.end(), [&](auto& live) { return live.token == s.token; })) (*s.cb)(args...);
  }
  size_t Count() const { return subs_.size(); }
  void Clear() { subs_.clear(); }

 private:
  struct Sub {
    int token;
    std::shared_ptr<Callback> cb;
  };
  std::vector<Sub> subs_;
  int next_ = 1;
};

}  // namespace tk
