// RouteStop: a standing place of a route move as the crowds see it: where it is, the crowd on it,
// whether something else keeps it offered and how many more stays it allows. The route platforms
// (mechanics/platforms/Platform) are the stops; crowds and the registry walk to them through this
// base, so that the battle layer does not depend on the platforms mechanic.
// A scene component; the answers here are those of an empty place with no stay left.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeBuilder.h"

class CharacterGroup;

class RouteStop : public tk::Component {
  TK_COMPONENT(RouteStop, tk::Component)
 public:
  // 2D world position: the walking target of crowds. Any time.
  virtual tk::Vec2 GetPos() const;
  // The crowd standing here, or null.
  virtual CharacterGroup* GetGroup() const { return nullptr; }
  // Something other than a crowd stands here and keeps the place offered.
  virtual bool HasOtherOccupant() const { return false; }
  // How many more times heroes may stand here.
  virtual int TravelsLeft() const { return 0; }
};
