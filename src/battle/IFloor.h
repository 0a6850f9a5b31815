// IFloor: what a crowd asks of the castle floor it strikes or jumps to (the castle mechanic's
// Floor answers it). It lets the crowd's castle moves (CharacterGroupCastles.cpp) reach the
// floor, its castle and the castle manager without the battle code knowing the castle classes.
// Implemented by scene components only; a crowd holds its floor as Ref<tk::Component>.
#pragma once
#include <functional>

#include "platform/core/Math.h"

namespace tk {
class Component;
}
class CharacterGroup;

class IFloor {
 public:
  virtual ~IFloor() = default;
  // The floor's world position (x, y).
  virtual tk::Vec2 FloorPosition() const = 0;
  // The crowd standing here, or null.
  virtual CharacterGroup* FloorGroup() const = 0;
  // Puts `group` on this floor (as its holder's child); null changes nothing.
  virtual void RegisterGroup(CharacterGroup* group) = 0;
  // The floor is left empty (its crowd moved on).
  virtual void ClearGroup() = 0;
  // The owning castle collapses its first empty floor (growing the heroes' castle) and calls
  // `settled` once it stands still again; at once when no floor is empty.
  virtual void SettleCastle(std::function<void(bool)> settled) = 0;
  // No floor of the owning castle holds a crowd that is not an ally.
  virtual bool IsCastleClear() const = 0;
  // The heroes take the castle: this floor becomes a base, the castle an ally with the heroes' roof.
  virtual void TakeCastle() = 0;
  // The castle manager moves on: true when the level is won (the closing move starts), false
  // when the row slid on to the next castle.
  virtual bool MoveToNext() = 0;
  virtual tk::Component* FloorComponent() = 0;
};
