/*
 * Hands the crowd that takes the weapon to its own UseHammer.
 */
#include "mechanics/hazards/Hammer.h"

#include "battle/CharacterGroup.h"

TK_REGISTER_COMPONENT(Hammer) {}

void Hammer::Strike(CharacterGroup& group) { group.UseHammer(); }
