/*
 * Plays the opening animation, then queues a looping idle.
 */
#include "battle/TreasureChest.h"

TK_REGISTER_COMPONENT(TreasureChest) {}

void TreasureChest::Win() {
  Play("openchest", false);
  Queue("idle", true);
}
