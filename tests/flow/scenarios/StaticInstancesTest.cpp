// Every manager and panel of the main scene answers through a static Instance; once its object is
// gone the Instance reads null (also for objects never activated), never a freed object.
#include <gtest/gtest.h>

#include "flow/Controller.h"
#include "flow/GameController.h"
#include "ui/home/Home.h"
#include "flow/LevelManager.h"
#include "ui/home/MenuController.h"
#include "meta/achievements/AchievementPanel.h"
#include "meta/rewards/RewardEffect.h"
#include "meta/selection/SelectLevelPanel.h"
#include "meta/shop/ShopPanel.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/sound/SoundManager.h"
#include "services/MasterControl.h"
#include "state/CoinManager.h"
#include "state/HeartManager.h"
#include "tests/flow/scenarios/MainSceneGame.h"
#include "ui/GameUI.h"
#include "ui/PausePanel.h"
#include "ui/ResultPanel.h"
#include "ui/SettingPanel.h"
#include "ui/framework/PanelManager.h"

// The same table of slots is read twice: while the main scene lives each Instance must be set, and
// after the game's scope closes each must be null. Between the two, Home alone is destroyed in the
// running game, which covers the loss of one object apart from the end of the whole runtime.
TEST(StaticInstances, ReadNullOnceTheirObjectsAreGone) {
  // Holds the address of the static, not its value, so each `*s.instance` reads what the static
  // holds at that moment.
  struct Slot { const char* name; const void* const* instance; };
  // The casts drop the differing panel and manager types to fit one table; they rely on each
  // Instance being stored as a plain pointer.
  const Slot slots[] = {
      {"Home", (const void* const*)&Home::Instance},
      {"Controller", (const void* const*)&Controller::Instance},
      {"GameController", (const void* const*)&GameController::Instance},
      {"LevelManager", (const void* const*)&LevelManager::Instance},
      {"MenuController", (const void* const*)&MenuController::Instance},
      {"CoinManager", (const void* const*)&CoinManager::Instance},
      {"HeartManager", (const void* const*)&HeartManager::Instance},
      {"PanelManager", (const void* const*)&PanelManager::Instance},
      {"GameUI", (const void* const*)&GameUI::Instance},
      {"ResultPanel", (const void* const*)&ResultPanel::Instance},
      {"PausePanel", (const void* const*)&PausePanel::Instance},
      {"SettingPanel", (const void* const*)&SettingPanel::Instance},
      {"ShopPanel", (const void* const*)&ShopPanel::Instance},
      {"SelectLevelPanel", (const void* const*)&SelectLevelPanel::Instance},
      {"AchievementPanel", (const void* const*)&AchievementPanel::Instance},
      {"RewardEffect", (const void* const*)&RewardEffect::Instance},
      {"EffectManager", (const void* const*)&EffectManager::Instance},
      {"SoundManager", (const void* const*)&SoundManager::Instance},
      {"MasterControl", (const void* const*)&MasterControl::Instance},
  };
  {
    // Declared in the inner braces so that its destructor runs before the last loop, while `slots`
    // outlives it.
    tktest::MainSceneGame game("instances");
    ASSERT_TRUE(game.error.empty()) << game.error;
    ASSERT_EQ(game.Run("until active /Main/UI/Home == true 15\n", "home"), 0) << game.Log();
    // Without this check, an Instance that was never set would pass the null check at the end.
    for (const auto& s : slots) EXPECT_NE(*s.instance, nullptr) << s.name << " is set in the main scene";

    tk::Component::Destroy(Home::Instance->gameObject());
    // The Instance is read only after a frame has run, so the test does not demand null as soon as
    // Destroy returns.
    game.rt->AdvanceFrame();
    EXPECT_EQ(Home::Instance, nullptr);
  }  // the whole game ends: its objects go with the runtime
  for (const auto& s : slots) EXPECT_EQ(*s.instance, nullptr) << s.name;
}
