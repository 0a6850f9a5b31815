// 200 animated figures (every biped kind, bosses and dragons, in several animations and skins)
// advanced and drawn each frame at 540 × 960 with the software renderer (the headless path).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace {

// The figures are borrowed pointers to components on the scene's objects, so they may be used only
// while that scene lives.
struct Crowd {
  tk::Scene scene;
  std::vector<tk::SkeletonAnimation*> figures;
};

// Everything about a figure follows from its index, with no random source, so each run measures
// the same crowd.
void Populate(Crowd& crowd, const tk::Rect& view, int count, bool cachePoses = true) {
  const char* kinds[] = {"Hero", "Enemy", "HeroCreep", "EnemyArcher", "Enemy", "Hero", "Princess", "EnemyBoss", "Dragon", "Enemy"};
  const char* anims[] = {"idle", "run2", "attack3", "win", "fight", "run1_shield2", "idle_shield1", "attack1_archery2"};
  for (int i = 0; i < count; ++i) {
    tk::GameObject* o = crowd.scene.CreateObject("figure");
    // 37 and 61 share no factor with 100, so a hundred figures get distinct spots before the
    // pattern repeats: figure 1 stands 37% across and 61% up, and figure 101 stands on the same
    // spot. The margins keep 0.3 units free at the left, right and low-y edges and 0.9 at the
    // high-y edge.
    o->transform().SetLocalPosition({view.x + 0.3f + (view.w - 0.6f) * float((i * 37) % 100) / 100.0f,
                                     view.y + 0.3f + (view.h - 1.2f) * float((i * 61) % 100) / 100.0f});
    if (i % 2) o->transform().SetLocalScale({-1, 1});  // facing left
    auto* a = o->AddComponent<tk::SkeletonAnimation>();
    a->skeleton = std::string("skeletons/") + kinds[i % 10];
    // Heroes run through skins 0 to 11 (figure 15 takes 3); for other kinds every index divisible
    // by 7 takes 2. The std::string makes this a comparison of text, not of pointers.
    a->skin = kinds[i % 10] == std::string("Hero") ? std::to_string(i % 12) : (i % 7 == 0 ? "2" : "0");
    // Eight animations against ten kinds repeat a pairing only after 40 figures.
    a->animation = anims[i % 8];
    a->cachePose = cachePoses;
    // Start offsets run from 0 to 0.8 s in 17 steps.
    a->Advance(float(i % 17) * 0.05f);  // not in step
    crowd.figures.push_back(a);
  }
}

// Renderer and crowd are built once, before the loop, so poses cached in one iteration can serve
// later ones.
void BM_TwoHundredFiguresPerFrame(benchmark::State& state) {
  auto created = tk::Graphics::CreateHeadless(540, 960);
  if (!created) {
    state.SkipWithError(created.error().ToString().c_str());
    return;
  }
  tk::Graphics& gfx = **created;
  tk::Camera2D cam;
  cam.orthoSize = 4.44f;
  gfx.SetCamera(cam);
  Crowd crowd;
  crowd.scene.MakeCurrent();
  Populate(crowd, gfx.Camera().VisibleWorld(gfx.Width(), gfx.Height()), int(state.range(0)));
  for (auto _ : state) {
    crowd.scene.Tick(1 / 60.0f);  // Update advances every figure
    gfx.BeginFrame(tk::Color::FromRGBA8(0x8B, 0xCB, 0x5A));
    for (auto* f : crowd.figures) f->Draw(gfx);
    gfx.EndFrame();
    benchmark::DoNotOptimize(gfx.ReadPixel(270, 480));
  }
  state.counters["figures"] = double(state.range(0));
  const tk::CompositeCache& poses = gfx.Composites();
  // The floor of 1 gives 0% instead of a division by zero when nothing was looked up.
  state.counters["poseHit%"] = 100.0 * double(poses.Hits()) / double(std::max<uint64_t>(1, poses.Hits() + poses.Misses()));
  state.counters["poses"] = double(poses.Count());
  state.counters["poseMB"] = double(poses.Bytes()) / (1 << 20);
}
BENCHMARK(BM_TwoHundredFiguresPerFrame)->Arg(200)->Unit(benchmark::kMillisecond);

// The first second of a crowd, from an empty pose cache: every pose is composed once (the
// time per frame is the mean over 60 frames).
void BM_TwoHundredFiguresFirstSecond(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // A new renderer for each iteration brings an empty pose cache; reusing one would time already
    // composed poses.
    auto created = tk::Graphics::CreateHeadless(540, 960);
    if (!created) {
      state.SkipWithError(created.error().ToString().c_str());
      return;
    }
    tk::Graphics& gfx = **created;
    tk::Camera2D cam;
    cam.orthoSize = 4.44f;
    gfx.SetCamera(cam);
    auto crowd = std::make_unique<Crowd>();
    crowd->scene.MakeCurrent();
    Populate(*crowd, gfx.Camera().VisibleWorld(gfx.Width(), gfx.Height()), 200, state.range(0) != 0);
    state.ResumeTiming();
    for (int frame = 0; frame < 60; ++frame) {
      crowd->scene.Tick(1 / 60.0f);
      gfx.BeginFrame(tk::Color::FromRGBA8(0x8B, 0xCB, 0x5A));
      for (auto* f : crowd->figures) f->Draw(gfx);
      gfx.EndFrame();
      benchmark::DoNotOptimize(gfx.ReadPixel(270, 480));
    }
    state.PauseTiming();
    // Held by pointer so that the figures can be torn down here, off the clock and before the
    // renderer goes.
    crowd.reset();
    state.ResumeTiming();
  }
  // Inverting the rate gives seconds per frame: 3 iterations make 180 frames, so 1.8 s would read
  // as 0.01 s.
  state.counters["perFrame"] = benchmark::Counter(double(state.iterations()) * 60,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// 1: through the pose cache; 0: every part drawn every frame (cachePose off).
BENCHMARK(BM_TwoHundredFiguresFirstSecond)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// The animation side alone: advancing and posing without drawing.
void BM_TwoHundredFiguresUpdateOnly(benchmark::State& state) {
  Crowd crowd;
  crowd.scene.MakeCurrent();
  // With no renderer to ask, the view is written out; 8.88 × 540 / 960 is about 5.
  Populate(crowd, {-2.5f, -4.44f, 5, 8.88f}, 200);
  for (auto _ : state) {
    for (auto* f : crowd.figures) f->Advance(1 / 60.0f);
    for (auto* f : crowd.figures) benchmark::DoNotOptimize(f->PartImage(0));
  }
}
BENCHMARK(BM_TwoHundredFiguresUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
