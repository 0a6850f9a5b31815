// Ref<T>: a weak reference to a game object or component. It reads as null once its target has
// been destroyed, so it is the only way to keep hold of another object across frames.
#pragma once
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace tk {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? target->Handle() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : handle_(other.RawHandle()) {}

  T* get() const {
    Object* o = handle_ ? handle_->target : nullptr;
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { handle_.reset(); }

  const std::shared_ptr<ObjectHandle>& RawHandle() const { return handle_; }

 private:
  std::shared_ptr<ObjectHandle> handle_;
};

}  // namespace tk
