// NormalLevelMap: the level map of an authored level asset; on its own, a pin level. It carries the
// play of every loaded kind (copies, outcome reports); TapLevelMap, CastleLevelMap and
// ConnectLevelMap derive from it and only name their kind (each next to its map, in its mechanic's folder), whose answers it follows.
// Asset contract: the root carries this component and has the authored map as first child; the
// authored map's first child is its dynamic part with the figures.
#pragma once
#include <string>

#include "mechanics/levels/LevelMap.h"

class NormalLevelMap : public LevelMap {
  TK_COMPONENT(NormalLevelMap, LevelMap)
 public:
  int enemyCount = 0;               // enemies to defeat for a win by Check
  tk::Ref<tk::GameObject> tutObj;   // optional tutorial object; during a play, the one in its copy
  int totalEnemyKilled = 0;
  // The ground theme a pin level is dressed in ("meadow", "desert", "snow", "cave", "lava");
  // empty: the theme of the level's block of five (GroundDressing).
  std::string groundTheme;

  // Pin levels: hides the tutorial object (if set) when the player releases a pin.
  void OnDrag() override;
  // Once per object: takes the authored map and its "Dynamic" part, both kept inactive.
  void Init() override;
  void Attach(tk::GameObject* source) override;
  // Counts a defeated enemy; the enemyCount-th one wins the level.
  void Check() override;
  // First report of the play only: the win is reported after 1 s, or at once on a rewarded skip.
  void Finish() override;
  // First report of the play only: after 1 s the loss is reported (a win if skipped meanwhile).
  void Lose() override;
  // Replaces the live copy with a fresh one and starts a play.
  void SetUp(int level) override;

 protected:
  tk::Ref<tk::GameObject> authoredTut_;  // tutObj as authored inside the map, copied per play

  tk::Sequence DoWait();
  // The theme of this play: groundTheme when it names one (else logged once), else the level's.
  int GroundTheme(int level);
  bool badThemeLogged_ = false;
};
