// Wall: marks a wall piece of a castle level's dressing; it has no behaviour.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class Wall : public tk::Component {
  TK_COMPONENT(Wall, tk::Component)
};
