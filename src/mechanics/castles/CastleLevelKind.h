// CastleLevelKind: castle levels (the player taps castle floors; CastleLevelMap). Figures keep
// the height of their floor and badges sit in the castle band. The castle mechanic decides its
// moves itself, so the crowd registry ends none: the castle manager reports the win once the
// last castle is taken and a lost strike reports the loss; asked anyway, the rule says lost once
// the heroes have fallen and goes on otherwise. No hint button; a play registers its hint (the
// floors to tap) and clears the spawner.
#pragma once
#include "battle/LevelKind.h"

class CastleLevelKind : public LevelKind {
 public:
  static const CastleLevelKind& Get();

  const char* Name() const override { return "castle"; }
  MoveEnd HowMoveEnds() const override { return MoveEnd::Nothing; }
  Input TakesInput() const override { return Input::Taps; }
  Outcome Judge(const std::vector<tk::Ref<CharacterGroup>>& groups) const override;
  bool ShowsHintButton() const override { return false; }
  HintSource Hints() const override { return HintSource::None; }
  bool RegistersHint() const override { return true; }
  bool UsesSpawner() const override { return true; }
  BadgeLook Badges() const override { return BadgeLook::Castle; }
  bool FiguresFollowHeight() const override { return true; }
};
