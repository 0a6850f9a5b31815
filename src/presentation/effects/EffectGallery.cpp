/*
 * Renders one still picture of the effects in a temporary scene. It fits a camera to a grid, loads
 * the effect pool, activates an instance per listed type in its cell, ticks the scene part of the
 * way through, then draws, labels and saves. If the pool fails to load, the error is logged and
 * the picture is still drawn and saved without effects.
 */
#include "presentation/effects/EffectGallery.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "presentation/effects/LightningEffect.h"
#include "platform/render/RenderSystem.h"
#include "presentation/effects/EffectManager.h"

namespace {
constexpr int kColumns = 4, kRows = 3;
constexpr float kCell = 1.6f;
constexpr float kMidFlight = 0.2f;  // seconds after activation: every effect is still in the air

// Fills the grid row by row from the top left, centred on x = 0. Index 5 is column 1, row 1, which
// gives (-0.8, -0.1).
tk::Vec2 CellCenter(int i) {
  const int col = i % kColumns, row = i / kColumns;
  return {(float(col) - (kColumns - 1) * 0.5f) * kCell, ((kRows - 1) * 0.5f - float(row)) * kCell - 0.1f};
}
}  // namespace

void RenderEffectGallery(tk::Graphics& g, const std::filesystem::path& outDir) {
  // The inner block destroys the temporary scene before the previous one is made current again.
  tk::Scene* previous = tk::Scene::Current();
  {
    tk::Scene scene;
    scene.MakeCurrent();
    // 1. A camera that fits the grid on this target.
    tk::GameObject* camObj = scene.CreateObject("Camera");
    auto* cam = camObj->AddComponent<tk::Camera>();
    cam->backgroundColor = tk::Color::FromRGBA8(0x24, 0x30, 0x5E);
    const float aspect = g.Height() > 0 ? float(g.Width()) / float(g.Height()) : 1.0f;
    // The size is half the view height, so the larger need wins: rows ask for 2.4 and columns for
    // 3.2 / aspect, giving 3.2 on a square target and 2.4 at 16:9.
    cam->orthographicSize = std::max(kRows * kCell * 0.5f, kColumns * kCell * 0.5f / aspect);
    // 2. The effect pool, one instance of each type activated in its cell.
    auto tree = tk::SceneLoader::Load("prefabs/effects/EffectManager");
    if (!tree) {
      tk::Log::Error("effects", "gallery: " + tree.error().ToString());
    } else {
      tk::GameObject* root = scene.Adopt(std::move(*tree));
      scene.Tick(1 / 60.0f);  // Start builds the pools
      auto* manager = root->GetComponent<EffectManager>();
      int i = 0;
      for (int type : kGalleryEffectTypes) {
        if (EffectAbstract* e = manager ? manager->Get(type) : nullptr) {
          // The lightning runs between two points; the others play at one.
          const tk::Vec2 c = CellCenter(i);
          if (auto* bolt = dynamic_cast<LightningEffect*>(e))
            bolt->Active(c + tk::Vec2{-0.35f, 0.45f}, c + tk::Vec2{0.35f, -0.45f});
          else
            e->Active(c);
        }
        // Advances even when a type yields no instance, so the cells stay in step with the labels
        // drawn below.
        ++i;
      }
      for (float t = 0; t < kMidFlight; t += 1 / 60.0f) scene.Tick(1 / 60.0f);
    }
    // 3. Draw, label and save.
    tk::RenderSystem render;
    render.DrawWorld(scene, g);
    if (g.Fonts()) {
      tk::TextStyle style;
      style.size = std::max(12.0f, g.PixelsPerUnit() * 0.18f);
      style.outline = 2;
      int i = 0;
      for (int type : kGalleryEffectTypes) {
        const tk::Vec2 c = CellCenter(i++);
        g.DrawText(std::to_string(type), style, {c.x - kCell * 0.45f, c.y + kCell * 0.55f}, tk::Space::World);
      }
    }
    g.EndFrame();
    std::error_code ec;
    // An error here is not reported on its own; a folder that is still missing shows up as a
    // failed save.
    std::filesystem::create_directories(outDir, ec);
    if (tk::Status s = g.SavePng((outDir / "effects.png").string()); !s.ok())
      tk::Log::Error("effects", "gallery: " + s.error().ToString());
  }
  if (previous) previous->MakeCurrent();
}
