/*
 * Sorts the food's sprite once the base pickup has woken.
 */
#include "battle/Food.h"

TK_REGISTER_COMPONENT(Food) {}

void Food::Awake() {
  StandingPickup::Awake();
  SortSprite();
}
