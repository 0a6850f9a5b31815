// Rendering one frame on the software renderer (the headless path): 1,000 sprites from one
// SVG texture on a 540 × 960 target, with the rotations and tints a busy level has.
#include <benchmark/benchmark.h>

#include "platform/render/Graphics.h"

namespace {

void BM_ThousandSvgSpritesPerFrame(benchmark::State& state) {
  auto created = tk::Graphics::CreateHeadless(540, 960);
  if (!created) {
    state.SkipWithError(created.error().ToString().c_str());
    return;
  }
  tk::Graphics& gfx = **created;
  // 0.55 world units is a figure's height: about 59 px at this size.
  const float size = 0.55f;
  auto texture = gfx.Textures().Load("art/ui/coin.svg", int(size * gfx.PixelsPerUnit()) + 1);
  if (!texture) {
    state.SkipWithError(texture.error().ToString().c_str());
    return;
  }
  const tk::Rect view = gfx.Camera().VisibleWorld(gfx.Width(), gfx.Height());
  for (auto _ : state) {
    gfx.BeginFrame(tk::Color::FromRGBA8(0x8B, 0xCB, 0x5A));
    for (int i = 0; i < 1000; ++i) {
      tk::SpriteDraw d;
      d.position = {view.x + view.w * float((i * 37) % 100) / 100.0f,
                    view.y + view.h * float((i * 61) % 100) / 100.0f};
      d.size = {size, size};
      d.rotation = float(i % 8) * 5.0f;
      d.flipX = (i & 1) != 0;
      d.tint = (i % 3 == 0) ? tk::Color{1, 0.8f, 0.8f, 1} : tk::Color::White();
      gfx.DrawSprite(**texture, d);
    }
    gfx.EndFrame();
    benchmark::DoNotOptimize(gfx.ReadPixel(270, 480));
  }
  state.counters["sprites/frame"] = 1000;
  state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ThousandSvgSpritesPerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
