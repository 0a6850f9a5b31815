// Start-up on the runtime's fixed frame clock: the loader's bar fills without moving back and is
// full before the main scene comes in, the loader goes away, and the home screen is interactive
// (loading cover gone) 1.5 s after the loader's first frame, the loader's own time included.
#include <gtest/gtest.h>

#include "flow/Controller.h"
#include "flow/GameLoader.h"
#include "ui/home/Home.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "tests/platform/runtime/RunHelpers.h"

TEST(StartUp, HomeIsInteractiveOneAndAHalfSecondsAfterTheLoaderStarts) {
  tktest::HeadlessRun rt("startup");
  ASSERT_TRUE(rt) << rt.error();
  auto loader = tk::SceneLoader::Load("scenes/Loader");
  ASSERT_TRUE(loader) << loader.error().ToString();
  rt->scene().Adopt(std::move(*loader));
  auto interactive = [&] {
    tk::GameObject* cover = rt->scene().Find("/Main/UI/Loading");
    return Home::Instance && Home::Instance->gameObject()->activeInHierarchy() && cover && !cover->activeInHierarchy();
  };
  float bar = 0, barWhenMainCame = -1;
  int frames = 0, loaderGoneAt = -1;
  for (; !interactive() && frames < 60 * 5; ++frames) {
    rt->AdvanceFrame();
    GameLoader* gl = rt->scene().FindFirst<GameLoader>();
    if (gl) {
      EXPECT_GE(gl->progress, bar) << "the bar moved back at frame " << frames;
      bar = gl->progress;
      if (barWhenMainCame < 0 && rt->scene().Find("/Main")) barWhenMainCame = gl->progress;
    } else if (loaderGoneAt < 0) {
      loaderGoneAt = frames;
    }
  }
  ASSERT_TRUE(interactive()) << "the home screen never became interactive";
  EXPECT_FLOAT_EQ(barWhenMainCame, 1.0f) << "the main scene came in before the bar was full";
  EXPECT_GT(loaderGoneAt, 0);
  EXPECT_EQ(rt->scene().Find("/Loader"), nullptr);
  // 1.5 s of fixed frames plus a few frames for the steps around the wait (one frame before it,
  // one for the cover), not the loader's 0.1 s, 0.3 s and loading frames on top.
  const float seconds = float(frames) * tk::Runtime::kFixedFrame;
  EXPECT_GE(seconds, Controller::kSetUpDelay);
  EXPECT_LE(seconds, Controller::kSetUpDelay + 5 * tk::Runtime::kFixedFrame);
}
