// LandSpot: one house place on the island. Unbuilt (level -1) it shows a grass patch with a sign;
// built, the house of its level and, once a second, the coins it has made since the last
// collection: `coinGens[level]` every four hours, no more than that. Tapping a built house
// collects them (at least one coin, else the "wrong" sound). The last collection is saved per
// (land id, house order); a clock set back before it restarts the four hours from now.
#pragma once
#include <cstdint>
#include <vector>

#include "meta/build/LandData.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LandSpot : public tk::Component {
  TK_COMPONENT(LandSpot, tk::Component)
 public:
  static constexpr int64_t kFullSeconds = 4 * 3600;
  int id = 0;
  int houseOrder = 0;
  int level = -1;                          // cached land level
  std::vector<tk::Ref<tk::GameObject>> houseObjs;  // "Houses/Level<L>"
  tk::Ref<tk::GameObject> sign;            // "Sign": the unbuilt patch's sign
  tk::Ref<tk::GameObject> collectBtn;      // "Collect"
  tk::Ref<tk::Text> timeText;              // "Collect/Time"
  tk::Ref<tk::Text> coinText;              // "Collect/Coins"
  tk::Ref<tk::Image> timeBar;              // "Collect/Bar/Fill"
  LandData landData;
  float timer = 0;

  void SetUp(const LandData& data);
  void Update() override;
  // The house's button.
  void Collect();
  void RestartTimer();

  // Seconds since the last collection (a clock set back restarts it).
  int64_t Elapsed() const;
  int Coins() const;
  // floor(min(elapsed minutes, 240) × coinGen / 240).
  static int Produced(int64_t elapsedSeconds, int coinGen);

 private:
  void Bind();
  void Refresh();
};
