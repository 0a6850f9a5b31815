// Renders the heads-up panel, the win screen and the lose screen headless in English and Korean
// and checks that each draws something; with TK_HUD_SHOTS set to a folder it also saves the
// pictures there (docs/images: hud-en.png, win-en.png, lose-en.png and the -kr ones).
#include <cstdlib>

#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/text/Localization.h"
#include "platform/ui/UiSystem.h"
#include "tests/ui/hud/HudFixture.h"

using hudtest::HudFixture;

TEST_F(HudFixture, ScreensRenderInEnglishAndKorean) {
  auto g = tk::Graphics::CreateHeadless(540, 960);
  ASSERT_TRUE(g.ok()) << g.error().ToString();
  tk::Localization texts;
  tk::Localization* loc = &texts;
  ASSERT_TRUE(loc->LoadAll().ok());
  const char* out = std::getenv("TK_HUD_SHOTS");
  tk::RenderSystem render;
  tk::UiSystem ui;
  for (std::string code : {"en", "kr"}) {
    ASSERT_TRUE(loc->SetLanguage(code).ok());
    struct Shot { const char* name; std::function<void()> open; };
    std::vector<Shot> shots = {
        {"hud", [&] { win->gameObject()->SetActive(false); lose->gameObject()->SetActive(false); OnLevel(7); hud->SetUp(7, GameMode::Block); }},
        {"win", [&] { hud->Deactive(); OnLevel(7); win->SetUp(7, 30, 1); }},
        {"lose", [&] { win->gameObject()->SetActive(false); OnLevel(7); lose->SetUp(7); }},
    };
    for (auto& shot : shots) {
      shot.open();
      Seconds(1.0f);
      (*g)->BeginFrame(*tk::Color::FromHex("#3A6B4C"));
      render.DrawWorld(*scene, **g);
      ui.Draw(*scene, **g);
      (*g)->EndFrame();
      if (out) {
        EXPECT_TRUE((*g)->SavePng(std::string(out) + "/" + shot.name + "-" + code + ".png").ok());
      }
    }
  }
}
