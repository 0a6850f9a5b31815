/*
 * Judges a level from its crowds alone: one pass skips null refs, returns a loss at the first dead
 * hero crowd, and otherwise ANDs the win conditions, so an empty list counts as won.
 */
#include "mechanics/pins/PinLevelKind.h"

#include "battle/CharacterGroup.h"

const PinLevelKind& PinLevelKind::Get() {
  static const PinLevelKind kind;
  return kind;
}

LevelKind::Outcome PinLevelKind::GridRule(const std::vector<tk::Ref<CharacterGroup>>& groups) {
  bool won = true;
  for (auto& ref : groups) {
    const CharacterGroup* g = ref.get();
    if (!g) continue;
    if (g->IsHeroGroup() && g->isDead) return Outcome::Lost;
    if (!g->isAlly || g->isChest)
      won = won && g->isDead;
    else if (!g->isDead)
      won = won && !g->LeaderIsPrincess();  // a princess still waiting blocks the win
  }
  return won ? Outcome::Won : Outcome::GoesOn;
}
