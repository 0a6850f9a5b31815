// The windowed loop rests while its window is minimised or hidden: no frames (the scene's clock
// stands still), the sound device paused, the game in the background; shown again, it runs
// frames and plays on. SDL's dummy video driver gives a real window path without a display.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/AppInfo.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"
#include "platform/render/Graphics.h"
#include "platform/core/TypeBuilder.h"
#include "tests/platform/runtime/RunHelpers.h"

namespace {

// A level's timer as the game writes them: game seconds, on the scene's clock.
class Countdown : public tk::Component {
  TK_COMPONENT(Countdown, tk::Component)
 public:
  bool rang = false;
  void Start() override { StartSequence(Run()); }
  tk::Sequence Run() {
    co_await tk::Wait(0.6f);
    rang = true;
  }
};
TK_REGISTER_COMPONENT(Countdown) { t.Field("rang", &Countdown::rang); }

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
Uint32 PushMinimized(Uint32, void*) {
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  return 0;
}
Uint32 PushRestored(Uint32, void*) {
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  return 0;
}

// A window runtime on SDL's dummy video driver and a fresh data folder; skips without one.
struct WindowRun {
  std::filesystem::path data = tktest::FreshFolder("rest");
  std::unique_ptr<tk::Runtime> rt;
  std::string error;
  WindowRun() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    tk::RuntimeOptions o;
    o.dataDir = data;
    auto created = tk::Runtime::Create(o);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (created) rt = std::move(*created);
    else error = created.error().ToString();
    if (rt) SDL_InitSubSystem(SDL_INIT_TIMER);
  }
  ~WindowRun() {
    rt.reset();
    tk::AppInfo::Reset();
    std::filesystem::remove_all(data);
  }
};

TEST(WindowRest, HiddenWindowRunsNoFramesAndPausesSoundUntilShown) {
  WindowRun run;
  if (!run.rt) GTEST_SKIP() << run.error;
  tk::Runtime& rt = *run.rt;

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
}

}  // namespace

namespace {

TEST(WindowRest, ALevelsTimersStandStillWhileTheWindowIsHidden) {
  // Shown 0.1 s, minimised for 1 s, shown 0.1 s: a 0.6 s game timer has not rung, the scene's
  // clock counts only the shown stretches, and frames ran on both sides of the hidden one.
  WindowRun run;
  if (!run.rt) GTEST_SKIP() << run.error;
  tk::Runtime& rt = *run.rt;
  Countdown* timer = rt.scene().CreateObject("Timer")->AddComponent<Countdown>();
  SDL_TimerID timers[] = {SDL_AddTimer(100, PushMinimized, nullptr), SDL_AddTimer(1100, PushRestored, nullptr),
                          SDL_AddTimer(1200, PushQuit, nullptr)};
  const uint64_t t0 = SDL_GetTicks64();
  EXPECT_EQ(rt.RunWindowed(), 0);
  const double wall = double(SDL_GetTicks64() - t0) / 1000.0;
  for (SDL_TimerID id : timers) SDL_RemoveTimer(id);

  EXPECT_FALSE(rt.WindowHidden());
  EXPECT_GE(rt.loopCounts().hiddenWakes, 1u);
  EXPECT_GT(rt.loopCounts().frames, 2u);
  EXPECT_FALSE(timer->rang) << "the timer ran on while the window was hidden";
  EXPECT_LT(rt.scene().time().time, wall - 0.5) << "the hidden second reached the game's clock";
  EXPECT_LT(rt.scene().time().unscaledTime, wall - 0.5) << "nor its real-time clock";
}

TEST(WindowRest, AHeadlessRunIgnoresTheWindowAndTheDisplay) {
  // No window to fit or hide: the target is the default size whatever the display, and every
  // frame runs, in the background or not.
  tktest::HeadlessRun run("rest-headless");
  ASSERT_TRUE(run) << run.error();
  EXPECT_EQ(run->graphics().Width(), 540);
  EXPECT_EQ(run->graphics().Height(), 960);
  tk::AppInfo::SetBackground(true);  // as a lost focus would tell it
  for (int i = 0; i < 30; ++i) run->AdvanceFrame();
  EXPECT_FALSE(run->WindowHidden());
  EXPECT_EQ(run->scene().time().frameCount, 30u);
  EXPECT_NEAR(run->scene().time().time, 0.5, 1e-4);
  tk::AppInfo::Reset();
}

}  // namespace
