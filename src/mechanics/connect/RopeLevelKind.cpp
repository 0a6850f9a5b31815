/*
 * Supplies the one shared, stateless rope rule object and judges crowds by the pin levels' grid
 * rule.
 */
#include "mechanics/connect/RopeLevelKind.h"

#include "mechanics/pins/PinLevelKind.h"

const RopeLevelKind& RopeLevelKind::Get() {
  static const RopeLevelKind kind;
  return kind;
}

LevelKind::Outcome RopeLevelKind::Judge(const std::vector<tk::Ref<CharacterGroup>>& groups) const {
  return PinLevelKind::GridRule(groups);
}
