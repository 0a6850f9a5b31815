// RopeLevelKind: rope levels (the player drags ropes to anchors; ConnectLevelMap). Moves end and
// are judged as on pin levels; the level flags stay as authored (no figure scan). A play registers
// its hint (a recorded hook is a step); the hint shows the rope end and the anchor to hook next.
// Its map is dressed in the level's ground theme, as pin levels are.
#pragma once
#include "battle/LevelKind.h"

class RopeLevelKind : public LevelKind {
 public:
  static const RopeLevelKind& Get();

  const char* Name() const override { return "rope"; }
  MoveEnd HowMoveEnds() const override { return MoveEnd::GridCheck; }
  Input TakesInput() const override { return Input::Ropes; }
  Outcome Judge(const std::vector<tk::Ref<CharacterGroup>>& groups) const override;
  bool ShowsHintButton() const override { return true; }
  HintSource Hints() const override { return HintSource::Ropes; }
  bool RegistersHint() const override { return true; }
  bool ScansFigures() const override { return false; }
  bool DressesGround() const override { return true; }
};
