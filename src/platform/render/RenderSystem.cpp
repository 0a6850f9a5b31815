/*
 * Starts the frame with the camera's view and background, gathers the scene's active renderers,
 * sorts them and draws from back to front.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"

namespace tk {

void RenderSystem::DrawWorld(Scene& scene, Graphics& g, bool hidden) {
  Camera* cam = scene.FindFirst<Camera>();
  // Clears the frame when the scene has no camera; Graphics then keeps the view it already had.
  Color background = Color::FromRGBA8(0x24, 0x30, 0x5E);
  if (cam) {
    g.SetCamera(cam->View());
    background = cam->backgroundColor;
  }
  g.BeginFrame(background);
  list_.clear();
  if (hidden) {
    drawn_ = 0;
    return;
  }
  for (Component* c : scene.liveComponents())
    if (c && c->isActiveAndEnabled())
      if (auto* r = dynamic_cast<Renderer*>(c)) list_.push_back({r->sortingOrder, list_.size(), r});
  std::sort(list_.begin(), list_.end(), [](const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.place < b.place;
  });
  // What sorts under the topmost layer that hides the whole view is not drawn.
  size_t first = 0;
  if (g.SkipCovered())
    for (size_t i = list_.size(); i-- > 0;)
      if (list_[i].renderer->CoversView(g)) {
        // Searching from the top finds the highest covering layer: with five entries and a hit at
        // index 3, only 3 and 4 are drawn. Without a hit, first stays 0.
        first = i;
        break;
      }
  for (size_t i = first; i < list_.size(); ++i) list_[i].renderer->Draw(g);
  drawn_ = list_.size() - first;
}

}  // namespace tk
