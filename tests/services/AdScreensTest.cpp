// The local ad network's screens draw over the game: the rewarded countdown on its dark overlay,
// the banner strip along the bottom edge only.
#include "tests/services/ServicesFixture.h"

#include <cstdlib>

#include "platform/ui/UiSystem.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace tk::test {
namespace {

using AdScreens = ServicesFixture;

TEST_F(AdScreens, RewardedOverlayAndBannerDrawWhereTheyShould) {
  Build();
  UiSystem ui;
  ui.Fit(*scene, 540, 960);
  auto gfx = MakeHeadless(540, 960);
  ASSERT_TRUE(gfx);
  const Color white = Color::FromRGBA8(255, 255, 255);
  auto draw = [&](const char* name) {
    gfx->BeginFrame(white);
    ui.Draw(*scene, *gfx);
    if (const char* dir = std::getenv("TK_SERVICES_SHOTS")) (void)gfx->SavePng(std::string(dir) + "/" + name + ".png");
  };

  master->ShowRewardedAd([](bool) {});
  Frames(1);
  draw("rewarded");
  EXPECT_TRUE(Near(gfx->ReadPixel(20, 20), Color::FromRGBA8(0x0E, 0x13, 0x26), 12));  // the dark overlay
  EXPECT_TRUE(Near(gfx->ReadPixel(60, 480), Color::FromHex("#24305E").value_or(white), 12));  // the frame
  ads->CloseAd();
  Frames(1);

  ads->LoadBanner();
  ASSERT_TRUE(ads->ShowBanner());
  draw("banner");
  const Color navy = Color::FromHex("#24305E").value_or(white);
  EXPECT_TRUE(Near(gfx->ReadPixel(270, 955), navy, 12));
  EXPECT_TRUE(Near(gfx->ReadPixel(270, 800), white));
}

}  // namespace
}  // namespace tk::test
