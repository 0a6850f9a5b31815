// RouteLevelKind: route levels (the player taps platforms and arrows; TapLevelMap). Platforms set
// themselves up and bosses stand on them; a move ends with the route finish: the level is won
// once no enemy stands and no princess waits (closed chests do not hold it back), and lost when
// an untied crowd of heroes (not a shield) falls. The hint button shows the route's arrows; a
// play registers its hint and clears the spawner.
#pragma once
#include "battle/LevelKind.h"

class RouteLevelKind : public LevelKind {
 public:
  static const RouteLevelKind& Get();

  const char* Name() const override { return "route"; }
  MoveEnd HowMoveEnds() const override { return MoveEnd::RouteFinish; }
  Input TakesInput() const override { return Input::Taps; }
  Outcome Judge(const std::vector<tk::Ref<CharacterGroup>>& groups) const override;
  bool ShowsHintButton() const override { return true; }
  HintSource Hints() const override { return HintSource::Route; }
  bool RegistersHint() const override { return true; }
  bool UsesSpawner() const override { return true; }
  bool UsesPlatforms() const override { return true; }
};
