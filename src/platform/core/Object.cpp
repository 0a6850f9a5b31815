/*
 * Gives each Object a process-unique id and nulls its shared handle on destruction.
 */
#include "platform/core/Object.h"

namespace tk {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})), id_(g_nextId++) {}

Object::~Object() { handle_->target = nullptr; }

}  // namespace tk
