/*
 * Judges a route level in one pass over its crowds, starting from won until a crowd objects.
 */
#include "mechanics/platforms/RouteLevelKind.h"

#include "battle/CharacterGroup.h"

const RouteLevelKind& RouteLevelKind::Get() {
  static const RouteLevelKind kind;
  return kind;
}

LevelKind::Outcome RouteLevelKind::Judge(const std::vector<tk::Ref<CharacterGroup>>& groups) const {
  bool won = true;
  for (auto& ref : groups) {
    const CharacterGroup* g = ref.get();
    if (!g) continue;
    // Returning at once lets a loss outrank a win when the last enemy is dead too.
    if (g->isAlly && !g->isTied && !g->isShield && g->isDead) return Outcome::Lost;
    if (!g->isAlly && !g->isDead) won = false;
    if (g->isAlly && !g->isDead && g->LeaderIsPrincess()) won = false;
  }
  return won ? Outcome::Won : Outcome::GoesOn;
}
