#include "mechanics/castles/CastleLevelKind.h"

#include "mechanics/pins/PinLevelKind.h"

const CastleLevelKind& CastleLevelKind::Get() {
  static const CastleLevelKind kind;
  return kind;
}

LevelKind::Outcome CastleLevelKind::Judge(const std::vector<tk::Ref<CharacterGroup>>& groups) const {
  return PinLevelKind::GridRule(groups);
}
