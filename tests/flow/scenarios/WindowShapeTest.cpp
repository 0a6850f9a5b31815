// The real main scene in a landscape window (SDL's dummy video driver): the game draws into its
// portrait play column with bars beside it, every button of the home screen and of a level's
// heads-up panel lies inside the column, and a click at window coordinates lands on the button
// under it (the Play button starts a level).
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "flow/GameController.h"
#include "flow/Home.h"
#include "flow/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Button.h"
#include "tests/platform/runtime/RunHelpers.h"

namespace {

void ActiveButtons(tk::GameObject& o, std::vector<tk::GameObject*>& out) {
  if (!o.activeInHierarchy()) return;
  if (o.GetComponent<tk::Button>()) out.push_back(&o);
  for (const auto& c : o.children()) ActiveButtons(*c, out);
}

// Every active button under `root` lies inside the column (a pixel of rounding allowed).
void ExpectButtonsInside(tk::Runtime& rt, const std::string& root) {
  tk::GameObject* top = rt.scene().Find(root);
  ASSERT_NE(top, nullptr) << root;
  std::vector<tk::GameObject*> buttons;
  ActiveButtons(*top, buttons);
  EXPECT_FALSE(buttons.empty()) << root;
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

TEST(WindowShape, LandscapeWindowKeepsThePortraitColumnAndMapsClicksIntoIt) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  const auto data = tktest::FreshFolder("window-shape");
  tk::RuntimeOptions o;
  o.dataDir = data;
  o.width = 960;
  o.height = 540;
  o.fitDisplay = false;
  auto created = tk::Runtime::Create(o);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!created) GTEST_SKIP() << created.error().ToString();
  tk::Runtime& rt = **created;
  EXPECT_EQ(rt.graphics().Width(), 304);
  EXPECT_EQ(rt.graphics().Height(), 540);
  const SDL_Rect column = rt.graphics().Column();
  EXPECT_EQ(column.x, 328);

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
  ExpectButtonsInside(rt, "/Main/UI/Home");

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
  ExpectButtonsInside(rt, "/Main/UI/Panels/GameUI");

  created->reset();
  std::filesystem::remove_all(data);
}

}  // namespace
