// UiBinder: binds a screen's children by name in a panel's PostInit. Each Object/Get call looks
// a relative path up under the root (inactive children included); the first missing element is
// kept as the Error naming the screen and the element. Lives on the stack of one PostInit call.
#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Result.h"
#include "platform/core/TypeInfo.h"

class UiBinder {
 public:
  UiBinder(tk::GameObject* root, std::string screen) : root_(root), screen_(std::move(screen)) {}

  // The child at `path` ("A/B"), or the first descendant called so when `path` has no slash;
  // null (remembered as the error) when there is none.
  tk::GameObject* Object(const std::string& path) {
    tk::GameObject* o = nullptr;
    if (root_) o = path.find('/') == std::string::npos ? root_->FindDeep(path) : root_->Find(path);
    if (!o) Fail(path, "missing element");
    return o;
  }
  // The component T on the child at `path`, or null (remembered as the error).
  template <class T>
  T* Get(const std::string& path) {
    tk::GameObject* o = Object(path);
    if (!o) return nullptr;
    T* c = o->GetComponent<T>();
    if (!c) Fail(path, "missing component " + T::StaticType().name);
    return c;
  }
  // Ok, or the first error (also logged with the ui prefix).
  tk::Status status() const {
    if (!error_.message.empty()) return error_;
    return {};
  }

 private:
  void Fail(const std::string& path, const std::string& message) {
    if (!error_.message.empty()) return;
    error_ = tk::Error{"screens/" + screen_ + ".json", path, message};
    tk::Log::Error("ui", error_.ToString());
  }
  tk::GameObject* root_;
  std::string screen_;
  tk::Error error_;
};
