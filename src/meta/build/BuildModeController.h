// BuildModeController: build mode, the island on which gems open lands and raise their houses
// (level 0 to 3) and built houses make coins over time. It sits on the build screen
// (GameUI_Build, assets/screens/GameUI_Build.json): its land spots are the LandSpots under
// "Island/Content/Lands", its land data assets/data/Lands.json.
//
// Entered from the home screen's castle button and the win screen's castle button once more
// than six Block levels are won, through the loading transition (LoadingCastle); left through
// the build screen's home button or back key (the same transition home) or the play-normal
// prompt. `active` allows dragging the island and collecting; it is off while a build panel is
// open or a build animation moves the island.
#pragma once
#include <string>
#include <vector>

#include "meta/build/LandData.h"
#include "meta/build/LandSpot.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"

class BuildModeController : public tk::Component {
  TK_COMPONENT(BuildModeController, tk::Component)
 public:
  static inline BuildModeController* Instance = nullptr;  // set on creation, cleared on destroy
  ~BuildModeController() override { if (Instance == this) Instance = nullptr; }  // also when never awoken
  static constexpr int kMaxLevel = LandData::kLevels - 1;
  static constexpr int kCoinTarget = 6;  // RewardEffect's target: the build screen's coins

  std::vector<tk::Ref<LandSpot>> lands;
  LandDataList landData;
  bool active = true;
  bool initialised = false;

  void Awake() override;
  void OnDestroy() override;

  // Called once by the level controller when it is created (and by the build screen): loads the
  // land data and sets every land spot up.
  void Init();
  // Whether build mode can be entered: a build screen is in the scene.
  static bool CanOpen() { return Instance != nullptr; }
  // The loading transition, then the build screen over the home screen (or the win screen).
  void Open();
  // Shows the build screen (the transition's middle).
  void Show();
  // Back home through the transition.
  void GoHome();

  // The saved level of a land, -1 to 3.
  static int Level(int id);
  // Opens (level -1) or upgrades a land for its gems: false, and the play-normal prompt, when the
  // gems are short; false at level 3. Pays once, saves, restarts the coin timers of an opened
  // land, rebuilds its spots with the build animation.
  bool Build(int id);
  // The gems the next step of a land costs (0 at level 3).
  int Price(int id) const;
  // Every spot of a land.
  std::vector<LandSpot*> SpotsOf(int id) const;
  // Whether some land is below level 3.
  bool AnyUpgrade() const;

  static std::string Localized(const std::string& key);

 private:
  tk::Sequence DoRefresh(int id);
};
