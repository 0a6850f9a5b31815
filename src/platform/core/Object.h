// Base of everything a scene owns (game objects and components): an instance id and a handle
// that weak references (Ref<T>) read. The handle outlives the object and reads null afterwards.
#pragma once
#include <cstdint>
#include <memory>

namespace tk {

struct ObjectHandle {
  class Object* target = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t InstanceId() const { return id_; }
  const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }

 private:
  std::shared_ptr<ObjectHandle> handle_;
  uint64_t id_;
};

}  // namespace tk
