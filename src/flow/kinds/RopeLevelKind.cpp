/*
 * Judges rope levels with the pin kind's grid rule, through one shared constant instance.
 */
#include "flow/kinds/RopeLevelKind.h"

#include "flow/kinds/PinLevelKind.h"

const RopeLevelKind& RopeLevelKind::Get() {
  static const RopeLevelKind kind;
  return kind;
}

LevelKind::Outcome RopeLevelKind::Judge(const std::vector<tk::Ref<CharacterGroup>>& groups) const {
  return PinLevelKind::GridRule(groups);
}
