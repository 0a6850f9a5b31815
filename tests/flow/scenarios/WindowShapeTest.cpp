// The real main scene in windows of several shapes (SDL's dummy video driver): the game draws
// into its portrait play column with bars beside or above it; every button of the home screen
// (the shop button among them) and of a level's heads-up panel lies inside the column, the
// level's field shows from side to side, and a click at window coordinates lands on the button
// under it (the Play button starts a level).
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "flow/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Button.h"
#include "tests/platform/runtime/RunHelpers.h"
#include "ui/home/Home.h"

namespace {

void ActiveButtons(tk::GameObject& o, std::vector<tk::GameObject*>& out) {
  if (!o.activeInHierarchy()) return;
  if (o.GetComponent<tk::Button>()) out.push_back(&o);
  for (const auto& c : o.children()) ActiveButtons(*c, out);
}

// Every active button under `root` lies inside the column (a pixel of rounding allowed); `must`
// names buttons that have to be among them.
void ExpectButtonsInside(tk::Runtime& rt, const std::string& root, const std::vector<std::string>& must) {
  tk::GameObject* top = rt.scene().Find(root);
  ASSERT_NE(top, nullptr) << root;
  std::vector<tk::GameObject*> buttons;
  ActiveButtons(*top, buttons);
  EXPECT_FALSE(buttons.empty()) << root;
  for (const std::string& name : must) {
    tk::GameObject* b = rt.scene().Find(root + "/" + name);
    EXPECT_TRUE(b && b->activeInHierarchy()) << name << " is not shown";
  }
  const float w = float(rt.graphics().Width()), h = float(rt.graphics().Height());
  for (tk::GameObject* b : buttons) {
    auto r = rt.ScreenRectOf(*b);
    ASSERT_TRUE(r) << b->Path();
    EXPECT_GE(r->x, -1) << b->Path();
    EXPECT_GE(r->y, -1) << b->Path();
    EXPECT_LE(r->x + r->w, w + 1) << b->Path();
    EXPECT_LE(r->y + r->h, h + 1) << b->Path();
  }
}

void PushClick(tk::Vec2 window) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(window.x);
    e.button.y = int(window.y);
    SDL_PushEvent(&e);
  }
}

struct Shape {
  int w, h;         // the window
  SDL_Rect column;  // the play column in it
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.w << "x" << s.h; }

class WindowShape : public ::testing::TestWithParam<Shape> {};

TEST_P(WindowShape, ScreensStayInTheColumnAndClicksLandInIt) {
  const Shape shape = GetParam();
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  const auto data = tktest::FreshFolder("window-shape");
  tk::RuntimeOptions o;
  o.dataDir = data;
  o.width = shape.w;
  o.height = shape.h;
  o.fitDisplay = false;
  auto created = tk::Runtime::Create(o);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!created) GTEST_SKIP() << created.error().ToString();
  tk::Runtime& rt = **created;
  const SDL_Rect column = rt.graphics().Column();
  EXPECT_EQ(column.x, shape.column.x);
  EXPECT_EQ(column.y, shape.column.y);
  EXPECT_EQ(rt.graphics().Width(), shape.column.w);
  EXPECT_EQ(rt.graphics().Height(), shape.column.h);

  auto main = tk::SceneLoader::Load("scenes/Main");
  ASSERT_TRUE(main) << main.error().ToString();
  rt.scene().Adopt(std::move(*main));
  auto homeUp = [&] {
    tk::GameObject* cover = rt.scene().Find("/Main/UI/Loading");
    return Home::Instance && Home::Instance->gameObject()->activeInHierarchy() && (!cover || !cover->activeInHierarchy());
  };
  for (int i = 0; i < 200 && !homeUp(); ++i) rt.AdvanceFrame();
  ASSERT_TRUE(homeUp());
  rt.AdvanceFrame();
  ExpectButtonsInside(rt, "/Main/UI/Home", {"PlayButton", "LevelsButton", "ShopButton", "SettingsButton"});

  // A click on the Play button, at its place in the window: the column's offset added back.
  tk::GameObject* play = rt.scene().Find("/Main/UI/Home/PlayButton");
  ASSERT_NE(play, nullptr);
  auto r = rt.ScreenRectOf(*play);
  ASSERT_TRUE(r);
  PushClick({float(column.x) + r->x + r->w / 2, float(column.y) + r->y + r->h / 2});
  ASSERT_TRUE(rt.PumpEvents());
  for (int i = 0; i < 120 && !(GameController::Instance && GameController::Instance->SelectedMap()); ++i) {
    rt.AdvanceFrame();
  }
  ASSERT_TRUE(GameController::Instance && GameController::Instance->SelectedMap()) << "the click did not start a level";
  for (int i = 0; i < 60; ++i) rt.AdvanceFrame();
  ExpectButtonsInside(rt, "/Main/UI/Panels/GameUI", {});

  // The field, 5 units wide, shows from side to side and no further than a pixel past it.
  tk::Camera* cam = tk::Camera::main();
  ASSERT_NE(cam, nullptr);
  const tk::Vec2 mid = cam->transform().position();
  const float left = rt.WorldToScreen({mid.x - 2.5f, mid.y}).x, right = rt.WorldToScreen({mid.x + 2.5f, mid.y}).x;
  EXPECT_NEAR(left, 0.0f, 2.0f);
  EXPECT_NEAR(right, float(rt.graphics().Width()), 2.0f);

  created->reset();
  std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShape,
                         ::testing::Values(Shape{960, 540, {328, 0, 304, 540}},     // landscape
                                           Shape{1366, 768, {467, 0, 432, 768}},    // a laptop screen, filled
                                           Shape{405, 720, {0, 0, 405, 720}},       // opened on that screen
                                           Shape{540, 1200, {0, 120, 540, 960}},    // taller than the aspect
                                           Shape{600, 960, {30, 0, 540, 960}}),     // a little wide
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
