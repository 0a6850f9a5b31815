// PlatformOccupant: how a trap, hazard, lever, teleporter or weapon occupies the route platform
// nearest to it (the platform's otherObj, which keeps an empty platform on offer until the piece
// is used) and releases it again. Stateless helpers; main thread.
#pragma once
#include <string>

#include "platform/core/Component.h"

class Character;
class CharacterGroup;
class Platform;

class PlatformOccupant {
 public:
  // A piece that occupies a platform stands within this of it (the level checker's rule too).
  static constexpr float kStandRadius = 0.8f;
  // The platform nearest to `piece` now holds it; null (nothing) in a level without platforms.
  static Platform* Occupy(tk::Component& piece);
  // The platform nearest to `piece` loses its occupant (when it is this piece).
  static void Release(tk::Component& piece);
  // The figure a collider belongs to, or null.
  static Character* CharacterOf(tk::Collider2D* collider);
  // Whether the collider is a figure tagged "Hero" or "Goblin".
  static bool IsFighter(tk::Collider2D* collider);
  // Writes `text` on the number panel's text (the first TextMesh below it).
  static void ShowNumber(tk::GameObject* panel, const std::string& text);
  // The depth order of a piece at height y (OrderHandler).
  static int Order(float y);
};
