// The example screen of docs/ui-format.md (tests/fixtures/ui/MapScreen.json) loads and plays:
// its pause panel opens, draws, and closes through its own close button.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Assets.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/input/PointerSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "ui/framework/BackButtonController.h"
#include "ui/framework/PanelManager.h"

namespace {

// Supplies the panel class for the fixture screen. Instance is set before the child check, so it
// is filled even when "Close" is missing and PostInit returns the error.
class FixtureMapPausePanel : public Panel {
  TK_COMPONENT(FixtureMapPausePanel, Panel)
 public:
  static inline FixtureMapPausePanel* Instance = nullptr;
  tk::Status PostInit() override {
    Instance = this;
    if (!gameObject()->Find("Close")) return tk::Error{gameObject()->Path(), "Close", "missing child"};
    return {};
  }
};
TK_REGISTER_COMPONENT(FixtureMapPausePanel) {}

TEST(MapScreen, PausePanelOpensDrawsAndClosesByItsButton) {
  const auto savedRoot = tk::Assets::Root();
  tk::Assets::SetRoot(TK_FIXTURES);
  tk::Input::Reset();
  // The pointer is static; clearing it means the check after loading can pass only if this scene's
  // panel set it.
  FixtureMapPausePanel::Instance = nullptr;
  {
    tk::Scene scene;
    scene.MakeCurrent();
    tk::UiSystem ui;
    ui.Fit(scene, 540, 960);
    tk::PointerSystem pointer;
    // The pointer system learns what lies under a point only through this callback, which lends it
    // the UI's hit test.
    pointer.uiHitTest = [&ui](tk::Scene& s, tk::Vec2 p) { return ui.HitTest(s, p); };
    // The scene is given the address of a local that is destroyed before the scene is, hence the
    // RemoveSystem at the end of the block.
    scene.AddSystem(&pointer);
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        // Queued input is taken up here, so it has to come before the tick that reacts to it.
        tk::Input::BeginFrame();
        scene.Tick(1 / 60.f);
      }
    };
    auto tree = tk::SceneLoader::Load("ui/MapScreen");
    ASSERT_TRUE(tree.ok()) << tree.error().ToString();
    scene.Adopt(std::move(tree.value()));
    frames(1);
    Panel* pause = FixtureMapPausePanel::Instance;
    ASSERT_TRUE(pause);
    EXPECT_EQ(scene.FindFirst<tk::ScrollRect>()->PageCount(), 3);

    pause->Show();
    frames(20);
    EXPECT_EQ(pause->ani->GetCurrentState(), "Shown");
    tk::GameObject* close = pause->gameObject()->Find("Close");
    // Measured once the panel is in "Shown"; the same point then serves for the first pixel, the
    // press and the last pixel.
    const tk::Vec2 button = ui.ScreenRectOf(*close)->Center();
    auto gfx = tk::test::MakeHeadless(540, 960);
    ASSERT_TRUE(gfx);
    const tk::Color red = tk::Color::FromHex("#E5484D").value_or(tk::Color::White());
    gfx->BeginFrame(tk::Color::FromRGBA8(0, 0, 0));
    ui.Draw(scene, *gfx);
    EXPECT_TRUE(tk::test::Near(gfx->ReadPixel(int(button.x), int(button.y)), red));

    // Press and release go into separate frames, and the button acts after the release.
    tk::Input::QueuePointer(tk::PointerPhase::Down, button);
    frames(1);
    tk::Input::QueuePointer(tk::PointerPhase::Up, button);
    frames(1);
    EXPECT_EQ(pause->ani->GetCurrentState(), "Close");
    // The panel leaves the back stack as soon as it starts to close, while its animation is still
    // running.
    EXPECT_EQ(BackButtonController::Instance->StackSize(), 0);
    frames(20);
    EXPECT_FALSE(pause->gameObject()->activeInHierarchy());
    gfx->BeginFrame(tk::Color::FromRGBA8(0, 0, 0));
    ui.Draw(scene, *gfx);
    EXPECT_FALSE(tk::test::Near(gfx->ReadPixel(int(button.x), int(button.y)), red)) << "closed panel still drawn";
    scene.RemoveSystem(&pointer);
  }
  tk::Input::Reset();
  tk::Assets::SetRoot(savedRoot);
}

}  // namespace
