// Castle: a stack of floors (bottom first) with a roof on top, in the row of a castle level. It
// stacks its floors 1.14 apart one frame after it starts, collapses a floor left empty (the
// floors above fall into place) while the heroes' castle grows by one floor, and becomes the
// heroes' castle once no enemy is left on it.
// A scene component under the level's CastleManager; its floors and roof are its children (the
// floor template, an inactive child, is copied to grow it). Main thread.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"

class Floor;
class Roof;
class CastleManager;

class Castle : public tk::Component {
  TK_COMPONENT(Castle, tk::Component)
 public:
  std::vector<tk::Ref<Floor>> floors;  // bottom first
  tk::Ref<Roof> roof;
  bool isAlly = false;
  float height = 0;  // one floor's height; 1.14 once set up
  tk::Ref<tk::GameObject> floorTemplate;

  // Collapses the first empty floor from the bottom, growing the heroes' castle at the same
  // time, and calls `callback(true)` once it has settled; at once when no floor is empty.
  void CheckForEmptyFloor(std::function<void(bool)> callback);
  // True when no floor holds a crowd that is not an ally.
  bool IsClear() const;
  // Grows this castle by one floor (the template's copy rises on top, the roof with it).
  void AddFloor();
  // Whether a collapse or a growth is under way.
  bool IsBusy() const { return busy_ > 0; }
  // Re-links every floor to the floors directly above and below (entries already there stay).
  void ConnectNeighbours();

  void Start() override;

 private:
  tk::Sequence DoSetUp();
  tk::Sequence DoCollapse(size_t k, std::function<void(bool)> callback);
  tk::Sequence DoAddFloor();
  CastleManager* Manager() const;
  int busy_ = 0;
};
