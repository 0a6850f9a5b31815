// Drawing one frame of the real main scene headless (software renderer, 540 × 960), beside a
// reference that draws the same sprites straight through SDL:
// - BM_DrawFrame/screen:0 the home screen (its panels faded in), /screen:1 Block level 15 in play
//   with its heads-up panel: the world and the UI drawn and the frame finished (the scene advances
//   one frame between iterations, outside the timing, so that what moves moves); /shortcuts:0 the
//   same with the shape cache, the scaled images and the covered-layer skip off (every shape
//   filled, every layer drawn, every image scaled by SDL: the draw path before them).
// - BM_DrawReference/screen:N/shortcuts:0: the image copies of that frame drawn with the shape
//   cache and the covered-layer skip off (the frame as drawn before either existed: every
//   sprite, text run and figure pose, the same textures, rectangles, turns and tints, in the same
//   order), recorded once and replayed with plain SDL_RenderCopyF / SDL_RenderCopyExF calls on
//   the same renderer, the target cleared first and flushed last. The target: the frame ≤ 1.5 ×
//   this and ≤ 4 ms. /shortcuts:1 replays the copies the frame makes with every shortcut on
//   (cached shapes and kept images among them): what SDL alone spends on the frame as drawn now.
// Counters: copies and fills (polygon geometry) per frame, shapes drawn from the cache.
// Figures: bench/RESULTS.md.
#include <benchmark/benchmark.h>

#include "bench/MainSceneRun.h"

#include <map>
#include <string>
#include <vector>

#include "flow/Controller.h"
#include "ui/home/Home.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"

namespace {

struct DrawGame : bench::MainSceneRun {
  explicit DrawGame(int screen) : MainSceneRun("draw") {
    if (!error.empty()) return;
    for (int i = 0; i < 240 && !HomeShown(); ++i) Tick();
    if (!HomeShown()) {
      error = "the home screen did not open";
      return;
    }
    for (int i = 0; i < 120; ++i) Tick();  // its panels faded in
    if (screen == 1) {
      Controller::Instance->PlayChallenge(15, GameMode::Block);
      for (int i = 0; i < 150; ++i) Tick();
      if (!Map() || LevelManager::Instance->currentLevel != 15) error = "Block level 15 did not start";
    }
  }
  bool HomeShown() const {
    tk::GameObject* cover = rt->scene().Find("/Main/UI/Loading");
    return Home::Instance && Home::Instance->gameObject()->activeInHierarchy() && cover && !cover->activeInHierarchy();
  }
  void DrawOnce() {
    rt->Draw();
    rt->graphics().EndFrame();
  }
};

const char* ScreenName(int screen) { return screen == 1 ? "Block level 15" : "home"; }

void BM_DrawFrame(benchmark::State& state) {
  DrawGame game(int(state.range(0)));
  if (!game.error.empty()) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  tk::Graphics& g = game.rt->graphics();
  const bool shortcuts = state.range(1) == 1;
  g.SetDrawCaching(shortcuts);
  g.SetSkipCovered(shortcuts);
  for (int i = 0; i < 3; ++i) game.DrawOnce();  // the caches filled
  for (auto _ : state) {
    state.PauseTiming();
    game.Tick();
    state.ResumeTiming();
    game.DrawOnce();
  }
  const auto stats = g.Stats();
  state.counters["copies"] = stats.copies;
  state.counters["fills"] = stats.fills;
  state.counters["cached shapes"] = stats.shapesCached;
  state.SetLabel(ScreenName(int(state.range(0))));
}
BENCHMARK(BM_DrawFrame)->ArgsProduct({{0, 1}, {1, 0}})->ArgNames({"screen", "shortcuts"})->Unit(benchmark::kMillisecond);

void BM_DrawReference(benchmark::State& state) {
  DrawGame game(int(state.range(0)));
  if (!game.error.empty()) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  tk::Graphics& g = game.rt->graphics();
  const bool shortcuts = state.range(1) == 1;
  g.SetDrawCaching(shortcuts);
  g.SetSkipCovered(shortcuts);
  for (int i = 0; i < 3; ++i) game.DrawOnce();  // the caches filled
  std::vector<tk::SpriteCopy> copies;
  g.RecordCopies(&copies);
  game.DrawOnce();
  g.RecordCopies(nullptr);
  // Figure poses blitted straight from surfaces become textures of the renderer.
  SDL_Renderer* r = g.SdlRenderer();
  std::map<SDL_Surface*, SDL_Texture*> poses;
  for (tk::SpriteCopy& c : copies) {
    if (c.texture || !c.surface) continue;
    SDL_Texture*& t = poses[c.surface.get()];
    if (!t) t = SDL_CreateTextureFromSurface(r, c.surface.get());
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    c.texture = t;
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0x24, 0x30, 0x5E, 255);
    SDL_RenderClear(r);
    for (const tk::SpriteCopy& c : copies) {
      if (!c.texture) continue;
      SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
      SDL_SetTextureAlphaMod(c.texture, c.tint.a);
      if (c.angle == 0 && c.flip == SDL_FLIP_NONE) SDL_RenderCopyF(r, c.texture, nullptr, &c.dst);
      else SDL_RenderCopyExF(r, c.texture, nullptr, &c.dst, c.angle, &c.center, c.flip);
    }
    SDL_RenderFlush(r);
  }
  for (auto& [surface, texture] : poses)
    if (texture) SDL_DestroyTexture(texture);
  state.counters["copies"] = double(copies.size());
  state.SetLabel(ScreenName(int(state.range(0))));
}
BENCHMARK(BM_DrawReference)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"screen", "shortcuts"})->Unit(benchmark::kMillisecond);

}  // namespace
