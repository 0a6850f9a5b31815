// The windowed loop rests while its window is minimised or hidden: no frames (the scene's clock
// stands still), the sound device paused, the game in the background; shown again, it runs
// frames and plays on. SDL's dummy video driver gives a real window path without a display.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/AppInfo.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "tests/platform/runtime/RunHelpers.h"

namespace {

void PushWindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_PushEvent(&e);
}

Uint32 PushQuit(Uint32, void*) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  return 0;
}

TEST(WindowRest, HiddenWindowRunsNoFramesAndPausesSoundUntilShown) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  const auto data = tktest::FreshFolder("rest");
  tk::RuntimeOptions o;
  o.dataDir = data;
  auto created = tk::Runtime::Create(o);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!created) GTEST_SKIP() << created.error().ToString();
  tk::Runtime& rt = **created;
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);

  // Minimised before the first frame; the quit arrives while it sleeps.
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  SDL_TimerID quit = SDL_AddTimer(150, PushQuit, nullptr);
  EXPECT_EQ(rt.RunWindowed(), 0);
  SDL_RemoveTimer(quit);
  EXPECT_TRUE(rt.WindowHidden());
  EXPECT_EQ(rt.loopCounts().frames, 0u);
  EXPECT_GE(rt.loopCounts().hiddenWakes, 1u);
  EXPECT_EQ(rt.scene().time().frameCount, 0u);
  EXPECT_TRUE(tk::AppInfo::InBackground());
  if (rt.audio()) {
    EXPECT_TRUE(rt.audio()->DevicePaused());
  }

  // Restored: frames run again, and the sound plays on.
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  quit = SDL_AddTimer(150, PushQuit, nullptr);
  EXPECT_EQ(rt.RunWindowed(), 0);
  SDL_RemoveTimer(quit);
  EXPECT_FALSE(rt.WindowHidden());
  EXPECT_GT(rt.loopCounts().frames, 0u);
  EXPECT_GT(rt.scene().time().frameCount, 0u);
  EXPECT_FALSE(tk::AppInfo::InBackground());
  if (rt.audio()) {
    EXPECT_FALSE(rt.audio()->DevicePaused());
  }

  created->reset();
  tk::AppInfo::Reset();
  std::filesystem::remove_all(data);
}

}  // namespace
