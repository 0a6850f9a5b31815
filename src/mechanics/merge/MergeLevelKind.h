// MergeLevelKind: merge-board levels (the player merges hero tiles; MergeLevelController). The
// board decides its fights and its outcome, so the crowd registry ends no move and judges
// nothing. The hint button shows the board's hint (registered each play); a loss is reported after 0.4 s;
// the board's map lives for the whole run.
#pragma once
#include "battle/LevelKind.h"

class MergeLevelKind : public LevelKind {
 public:
  static const MergeLevelKind& Get();

  const char* Name() const override { return "merge"; }
  MoveEnd HowMoveEnds() const override { return MoveEnd::Nothing; }
  Input TakesInput() const override { return Input::Board; }
  Outcome Judge(const std::vector<tk::Ref<CharacterGroup>>&) const override { return Outcome::GoesOn; }
  bool ShowsHintButton() const override { return true; }
  HintSource Hints() const override { return HintSource::Board; }
  bool RegistersHint() const override { return true; }
  bool ScansFigures() const override { return false; }
  float LoseWait() const override { return 0.4f; }
  bool MapLivesForTheRun() const override { return true; }
};
