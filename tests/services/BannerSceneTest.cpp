// The banner in the real main scene: it shows 4 s after the start, along the bottom edge, and no
// button a player can press on the home screen, in a level or on the win screen lies under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "services/LocalAdsController.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {

// The active buttons whose screen rectangles overlap the banner's, by path.
std::vector<std::string> ButtonsUnderTheBanner(tk::Scene& scene, int& buttons) {
  auto* ads = scene.FindFirst<LocalAdsController>();
  tk::GameObject* banner = ads ? ads->gameObject()->Find("Banner") : nullptr;
  if (!banner || !banner->activeInHierarchy()) return {"(no banner shown)"};
  const auto strip = tk::UiSystem::ScreenRectOf(*banner);
  std::vector<std::string> under;
  for (auto& root : scene.roots())
    for (tk::Button* b : root->GetComponentsInChildren<tk::Button>()) {
      bool inBanner = false;
      for (tk::GameObject* o = b->gameObject(); o; o = o->parent()) inBanner = inBanner || o == banner;
      auto r = tk::UiSystem::ScreenRectOf(*b->gameObject());
      if (inBanner || !r || !b->interactable) continue;
      ++buttons;
      const float overlap = std::min(r->y + r->h, strip->y + strip->h) - std::max(r->y, strip->y);
      if (overlap > 0.5f && r->x < strip->x + strip->w && strip->x < r->x + r->w) under.push_back(b->gameObject()->Path());
    }
  return under;
}

}  // namespace

TEST(BannerScene, ShowsFourSecondsAfterTheStartAndCoversNoButton) {
  tktest::MainSceneGame game("banner");
  ASSERT_TRUE(game.error.empty()) << game.error;
  ASSERT_EQ(game.Run("expect call @LocalAdsController IsBannerShown == false\nwait 4.1\n"
                     "expect call @LocalAdsController IsBannerShown == true\nwait 2\n", "start"), 0)
      << game.Log();
  const std::vector<std::pair<const char*, std::string>> screens = {
      {"home", ""},
      {"level", "call @Controller PlayChallenge 1 Block\nwait 2\n"},
      {"win", "tap 0 -0.9\nuntil call @GameController IsOutcomePending == true 20\nwait 4\n"},
  };
  for (auto& [name, script] : screens) {
    SCOPED_TRACE(name);
    ASSERT_EQ(game.Run(script + "frames 2\n", name), 0) << game.Log();
    if (name == std::string("level")) {
      // The banner gives way to a level being played: its screen uses the whole height.
      EXPECT_EQ(game.Run("expect call @LocalAdsController IsBannerShown == false\n", "held"), 0) << game.Log();
      continue;
    }
    int buttons = 0;
    EXPECT_EQ(ButtonsUnderTheBanner(game.rt->scene(), buttons), std::vector<std::string>{});
    EXPECT_GT(buttons, 0);
  }
}
