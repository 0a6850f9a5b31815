// PinLevelKind: pin levels (the player pulls pins; NormalLevelMap). A move ends with the grid
// check: the winners cheer, everyone plans again, and the level is won once every enemy and
// closed chest is beaten and no princess still waits; it is lost when the heroes' crowd falls.
// No hint button, no spawner; the map is dressed in the level's ground theme.
#pragma once
#include "battle/LevelKind.h"

class PinLevelKind : public LevelKind {
 public:
  static const PinLevelKind& Get();
  // The grid levels' win rule, shared by the kinds that keep it.
  static Outcome GridRule(const std::vector<tk::Ref<CharacterGroup>>& groups);

  const char* Name() const override { return "pin"; }
  MoveEnd HowMoveEnds() const override { return MoveEnd::GridCheck; }
  Input TakesInput() const override { return Input::Pins; }
  Outcome Judge(const std::vector<tk::Ref<CharacterGroup>>& groups) const override { return GridRule(groups); }
  bool ShowsHintButton() const override { return false; }
  HintSource Hints() const override { return HintSource::None; }
  bool DressesGround() const override { return true; }
};
