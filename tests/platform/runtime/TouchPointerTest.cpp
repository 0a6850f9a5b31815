// A finger on the window is the game's pointer: the first finger down moves it until it lifts, a
// second finger changes nothing, and the mouse events SDL makes from touches are not seen twice.
// The window is SDL's dummy video driver's (the tests run with SDL_VIDEODRIVER=dummy).
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"
#include "tests/platform/runtime/RunHelpers.h"

namespace {

SDL_Event Finger(uint32_t type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Mouse(uint32_t type, uint32_t which, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

struct Seen {
  bool down, held, up;
  tk::Vec2 at;
};

TEST(TouchPointer, FirstFingerIsThePointer) {
  const auto data = tktest::FreshFolder("touch");
  tk::RuntimeOptions o;
  o.dataDir = data;
  o.width = 180;  // 9:16: the play column is the whole window
  o.height = 320;
  auto made = tk::Runtime::Create(o);
  ASSERT_TRUE(made) << made.error().ToString();
  tk::Runtime& rt = **made;
  rt.WindowFrame();  // the window's own first events

  struct Step {
    const char* what;
    std::vector<SDL_Event> events;
    Seen expected;
  };
  const Step steps[] = {
      {"a finger goes down", {Finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 45, 160)},
       {true, true, false, {45, 160}}},
      {"a second finger changes nothing", {Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f),
                                           Finger(SDL_FINGERUP, 2, 0.8f, 0.8f)},
       {false, true, false, {45, 160}}},
      {"the first finger moves it", {Finger(SDL_FINGERMOTION, 1, 0.5f, 0.25f), Mouse(SDL_MOUSEMOTION, SDL_TOUCH_MOUSEID, 1, 1)},
       {false, true, false, {90, 80}}},
      {"the first finger lifts", {Finger(SDL_FINGERUP, 1, 0.5f, 0.25f), Mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 90, 80)},
       {false, false, true, {90, 80}}},
      {"then the second finger may take it", {Finger(SDL_FINGERDOWN, 2, 1.0f, 1.0f)}, {true, true, false, {180, 320}}},
      {"it lifts", {Finger(SDL_FINGERUP, 2, 1.0f, 1.0f)}, {false, false, true, {180, 320}}},
      {"the mouse is the pointer as before", {Mouse(SDL_MOUSEBUTTONDOWN, 0, 20, 30)}, {true, true, false, {20, 30}}},
  };
  for (const Step& s : steps) {
    for (SDL_Event e : s.events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    ASSERT_TRUE(rt.WindowFrame()) << s.what;
    EXPECT_EQ(tk::Input::GetMouseButtonDown(), s.expected.down) << s.what;
    EXPECT_EQ(tk::Input::GetMouseButton(), s.expected.held) << s.what;
    EXPECT_EQ(tk::Input::GetMouseButtonUp(), s.expected.up) << s.what;
    EXPECT_FLOAT_EQ(tk::Input::mousePosition().x, s.expected.at.x) << s.what;
    EXPECT_FLOAT_EQ(tk::Input::mousePosition().y, s.expected.at.y) << s.what;
  }
  made->reset();
  std::filesystem::remove_all(data);
}

}  // namespace
