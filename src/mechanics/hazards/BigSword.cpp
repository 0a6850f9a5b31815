/*
 * Hands the crowd that takes the weapon to its own UseBigSword.
 */
#include "mechanics/hazards/BigSword.h"

#include "battle/CharacterGroup.h"

TK_REGISTER_COMPONENT(BigSword) {}

void BigSword::Strike(CharacterGroup& group) { group.UseBigSword(); }
