// Layer names and the collision matrix; a plain value, see PhysicsLayers.h.
#include "platform/physics/PhysicsLayers.h"

#include "platform/core/Log.h"

namespace tk {

namespace {
constexpr std::string_view kModule = "physics";
}

PhysicsLayers::PhysicsLayers() {
  names_[0] = "Default";
  matrix_.fill(kAll);
}

Status PhysicsLayers::SetName(int i, std::string_view name) {
  if (!IsValid(i)) return Error{"", "layer", "index " + std::to_string(i) + " out of range 0..31"};
  if (i == 0) return Error{"", "layer", "layer 0 is always \"Default\""};
  if (!name.empty()) {
    auto existing = IndexOf(name);
    // Giving a layer the name it already has passes; only a different owner is refused. That keeps
    // names unique, so IndexOf has one possible answer.
    if (existing && *existing != i)
      return Error{"", "layer", "name \"" + std::string(name) + "\" already used by layer " +
                                    std::to_string(*existing)};
  }
  names_[i] = std::string(name);
  return {};
}

const std::string& PhysicsLayers::Name(int i) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string empty;
  return IsValid(i) ? names_[i] : empty;
}

std::optional<int> PhysicsLayers::IndexOf(std::string_view name) const {
  // Unnamed layers hold an empty string, so without this test an empty name would match the first
  // of them.
  if (name.empty()) return std::nullopt;
  for (int i = 0; i < kCount; ++i)
    if (names_[i] == name) return i;
  return std::nullopt;
}

uint32_t PhysicsLayers::Mask(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (auto name : names) {
    if (auto i = IndexOf(name)) {
      // Layers 0 and 3 give 1 | 8 = 9.
      mask |= Bit(*i);
    } else {
      Log::Warn(kModule, "unknown layer \"" + std::string(name) + "\" left out of a mask");
    }
  }
  return mask;
}

void PhysicsLayers::SetCollides(int a, int b, bool collides) {
  if (!IsValid(a) || !IsValid(b)) {
    Log::Warn(kModule, "SetCollides: layer index out of range (" + std::to_string(a) + ", " +
                           std::to_string(b) + ")");
    return;
  }
  // Both rows change together to keep the matrix symmetric: SetCollides(2, 5, false) clears bit 5
  // in row 2 and bit 2 in row 5. Collides relies on this when it reads only row a.
  if (collides) {
    matrix_[a] |= Bit(b);
    matrix_[b] |= Bit(a);
  } else {
    matrix_[a] &= ~Bit(b);
    matrix_[b] &= ~Bit(a);
  }
}

bool PhysicsLayers::Collides(int a, int b) const {
  return IsValid(a) && IsValid(b) && (matrix_[a] & Bit(b)) != 0;
}

uint32_t PhysicsLayers::CollisionMask(int i) const { return IsValid(i) ? matrix_[i] : 0u; }

}  // namespace tk
