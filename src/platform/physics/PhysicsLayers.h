// PhysicsLayers: the 32 named collision layers and the matrix of which layers collide.
// A plain value: copy it freely. A PhysicsWorld keeps its own copy (PhysicsWorld::SetLayers),
// so editing a copy never changes a running world behind its back. Not thread-safe.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace tk {

class PhysicsLayers {
 public:
  static constexpr int kCount = 32;
  static constexpr uint32_t kAll = 0xFFFFFFFFu;

  // Layer 0 is "Default"; the others start unnamed; every pair of layers collides.
  PhysicsLayers();

  // Names layer i (1..31). An empty name clears it. Refuses layer 0, an index out of range
  // and a name already used by another layer.
  Status SetName(int i, std::string_view name);
  // The name of layer i ("" when unnamed or out of range).
  const std::string& Name(int i) const;
  // The index of the layer with this name, or nothing.
  std::optional<int> IndexOf(std::string_view name) const;
  // The bit mask of the named layers; unknown names are logged and left out.
  uint32_t Mask(std::initializer_list<std::string_view> names) const;

  // Sets whether layers a and b collide (symmetric). Out-of-range indices are logged and ignored.
  void SetCollides(int a, int b, bool collides);
  bool Collides(int a, int b) const;
  // The mask of layers that layer i collides with (0 for an index out of range).
  uint32_t CollisionMask(int i) const;

  static constexpr bool IsValid(int i) { return i >= 0 && i < kCount; }
  static constexpr uint32_t Bit(int i) { return IsValid(i) ? (1u << i) : 0u; }

 private:
  std::array<std::string, kCount> names_;
  std::array<uint32_t, kCount> matrix_;
};

}  // namespace tk
