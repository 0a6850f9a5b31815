// The settings dialog drawn headless at 540 x 960 in English and Korean: the navy box, the green
// "on" switches and the title render, and the picture is saved (to TK_SCREENSHOT_DIR when set,
// which is how docs/images/settings-<code>.png are made).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/ui/UiSystem.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/ui/dialogs/DialogTestScene.h"
#include "ui/LanguagePanel.h"
#include "ui/SettingPanel.h"

namespace {

class SettingsPicture : public DialogTestScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(SettingsPicture, DrawsTheSettingsDialog) {
  LanguagePanel::Instance->Select(GetParam());
  tk::UiSystem ui;
  ui.Fit(*scene, 540, 960);
  SettingPanel::Instance->SetUp();
  Frames(30);
  auto gfx = tk::test::MakeHeadless(540, 960);
  ASSERT_TRUE(gfx);
  const auto levelsRoot = tk::Assets::Root();
  tk::Assets::SetRoot(TK_SOURCE_ASSETS);  // the dialogs' art
  gfx->BeginFrame(tk::Color::FromRGBA8(0x4F, 0xB3, 0xE8));
  ui.Draw(*scene, *gfx);
  tk::Assets::SetRoot(levelsRoot);

  auto center = [&](const char* path) { return tk::UiSystem::ScreenRectOf(*Element("SettingPanel", path))->Center(); };
  const tk::Vec2 fill = center("Box/Fill");
  const tk::Vec2 knob = center("Box/Switches/Music/On");
  EXPECT_TRUE(tk::test::Near(gfx->ReadPixel(int(fill.x) - 212, int(fill.y)), *tk::Color::FromHex("#24305E"), 8));
  EXPECT_TRUE(tk::test::Near(gfx->ReadPixel(int(knob.x) - 25, int(knob.y)), *tk::Color::FromHex("#46C35A"), 8));

  const char* dir = std::getenv("TK_SCREENSHOT_DIR");
  const std::filesystem::path out =
      std::filesystem::path(dir ? dir : ::testing::TempDir()) / (std::string("settings-") + GetParam() + ".png");
  EXPECT_TRUE(gfx->SavePng(out.string())) << out;
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsPicture, ::testing::Values("en", "kr"));

}  // namespace
