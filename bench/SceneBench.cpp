// The frame loop and scene files: a scene of 1,000 objects with sprites (update only, and update
// plus software drawing at 540 x 960), and loading plus instantiating a 500-object scene file.
#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// A small behaviour of the kind figures have: bobbing and turning every frame.
class Bobber : public tk::Component {
  TK_COMPONENT(Bobber, tk::Component)
 public:
  // Seconds of scene time added up; Update reads it as an angle at 6 radians per second. Populate
  // starts it at the figure's index, so neighbours bob out of step.
  float phase = 0;
  void Update() override {
    phase += scene()->time().deltaTime;
    tk::Vec2 p = transform().localPosition();
    // The sine is added to the current height, not to a stored rest height, so the steps
    // accumulate: at 60 frames a second half a wave moves the figure about 0.02 units.
    transform().SetLocalPosition({p.x, p.y + std::sin(phase * 6.0f) * 0.001f});
  }
};
// The generated scene text sets this field by the name "phase", so the two must change together.
TK_REGISTER_COMPONENT(Bobber) { t.Field("phase", &Bobber::phase); }

void Populate(tk::Scene& scene, int count) {
  scene.CreateObject("Camera")->AddComponent<tk::Camera>();
  auto* root = scene.CreateObject("Crowd");
  for (int i = 0; i < count; ++i) {
    auto* o = root->CreateChild("Figure" + std::to_string(i));
    // Rows of 25: figure 999 is column 24, row 39, at about (2.26, 3.8).
    o->transform().SetLocalPosition({-2.3f + float(i % 25) * 0.19f, -4.0f + float(i / 25) * 0.2f});
    auto* s = o->AddComponent<tk::SpriteRenderer>();
    s->sprite = "art/ui/coin.svg";
    s->size = {0.25f, 0.25f};
    s->sortingOrder = i % 7;
    o->AddComponent<Bobber>()->phase = float(i);
  }
}

void BM_Frame1000ObjectsUpdate(benchmark::State& state) {
  tk::Scene scene;
  Populate(scene, 1000);
  // One tick before the loop keeps first-frame work out of the timing.
  scene.Tick(1 / 60.f);
  for (auto _ : state) scene.Tick(1 / 60.f);
}
BENCHMARK(BM_Frame1000ObjectsUpdate)->Unit(benchmark::kMicrosecond);

void BM_Frame1000ObjectsUpdateAndDraw(benchmark::State& state) {
  auto g = tk::Graphics::CreateHeadless(540, 960);
  if (!g) {
    state.SkipWithError(g.error().ToString().c_str());
    return;
  }
  tk::Scene scene;
  scene.MakeCurrent();
  Populate(scene, 1000);
  tk::RenderSystem render;
  scene.Tick(1 / 60.f);
  render.DrawWorld(scene, **g);
  for (auto _ : state) {
    scene.Tick(1 / 60.f);
    render.DrawWorld(scene, **g);
    (*g)->EndFrame();
  }
}
BENCHMARK(BM_Frame1000ObjectsUpdateAndDraw)->Unit(benchmark::kMillisecond);

std::string FiveHundredObjectFile() {
  std::string s = R"({"format": 1, "root": {"name": "Level", "children": [)";
  for (int i = 0; i < 500; ++i) {
    if (i) s += ",";
    // Integer division comes before the scaling: object 499 gets 19 * 0.2 = 3.8 and 24 * 0.2 =
    // 4.8.
    s += R"({"name": "O)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 20 * 0.2) + ", " +
         std::to_string(i / 20 * 0.2) + R"(], "components": [{"type": "SpriteRenderer", "sprite": "art/ui/gem.svg",)"
         R"( "size": [0.3, 0.3], "sortingOrder": 5}, {"type": "Bobber", "phase": 0.5}]})";
  }
  return s + "]}}";
}

void BM_LoadAndInstantiate500Objects(benchmark::State& state) {
  // Built once outside the loop, so only parsing and building objects is timed.
  const std::string text = FiveHundredObjectFile();
  tk::Scene scene;
  for (auto _ : state) {
    auto tree = tk::SceneLoader::FromText(text, "bench.json");
    auto* placed = scene.Adopt(std::move(*tree));
    auto* copy = tk::Instantiate(*placed, nullptr, &scene);
    benchmark::DoNotOptimize(copy);
    tk::Component::Destroy(placed);
    tk::Component::Destroy(copy);
    // No Tick runs in this loop, so the destroys are processed here; otherwise both trees of each
    // round would pile up in the scene. This teardown is part of the measured time.
    scene.ProcessDestroys();
  }
}
BENCHMARK(BM_LoadAndInstantiate500Objects)->Unit(benchmark::kMillisecond);

}  // namespace
