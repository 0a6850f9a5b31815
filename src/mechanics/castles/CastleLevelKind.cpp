/*
 * Reports a loss once a hero crowd is dead or lacks a living leader, and otherwise lets play go
 * on; it never reports a win itself.
 */
#include "mechanics/castles/CastleLevelKind.h"

#include "battle/Character.h"
#include "battle/CharacterGroup.h"

const CastleLevelKind& CastleLevelKind::Get() {
  static const CastleLevelKind kind;
  return kind;
}

LevelKind::Outcome CastleLevelKind::Judge(const std::vector<tk::Ref<CharacterGroup>>& groups) const {
  for (auto& ref : groups) {
    const CharacterGroup* g = ref.get();
    if (!g || !g->IsHeroGroup()) continue;
    const Character* leader = g->GetLeader();
    if (g->isDead || !leader || leader->isDead) return Outcome::Lost;
  }
  return Outcome::GoesOn;
}
