/*
 * Makes the stop's own object position the default walking target.
 */
#include "battle/RouteStop.h"

TK_REGISTER_COMPONENT(RouteStop) {}

tk::Vec2 RouteStop::GetPos() const { return transform().position(); }
