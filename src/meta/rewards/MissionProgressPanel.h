// MissionProgressPanel: the strip of five levels on the result screens. The level just played is
// stop m = (level - 1) mod 5, with the picture of its kind (2 a princess level, 1 a monster
// level, else 0); the stops before it are played, those after it still locked, and the bar is
// filled to m / 5. Refreshed whenever it becomes visible.
#pragma once
#include <string>
#include <vector>

#include "meta/rewards/MissionIcon.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

class MissionProgressPanel : public tk::Component {
  TK_COMPONENT(MissionProgressPanel, tk::Component)
 public:
  static inline MissionProgressPanel* Instance = nullptr;
  ~MissionProgressPanel() override { if (Instance == this) Instance = nullptr; }
  static constexpr int kStops = 5;

  std::vector<tk::Ref<MissionIcon>> icons;  // "Icon<i>" when unset
  tk::Ref<tk::Image> progressBarImg;        // "Bar/Fill"
  std::vector<std::string> iconSprites = {"art/ui/mission/kind_battle.svg", "art/ui/mission/kind_monster.svg",
                                          "art/ui/mission/kind_princess.svg"};
  std::vector<std::string> disableIconSprites = {"art/ui/mission/kind_battle_off.svg",
                                                 "art/ui/mission/kind_monster_off.svg",
                                                 "art/ui/mission/kind_princess_off.svg"};
  int current = 0;  // the stop of the level just played

  void Awake() override;
  void OnEnable() override;
  // Lays the strip out for `level` (1-based) of kind 0 battle, 1 monster, 2 princess.
  void SetUp(int level, int kind);
  // The strip for the level controller's current level.
  void Refresh();
};
