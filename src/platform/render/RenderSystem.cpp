#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"

namespace tk {

void RenderSystem::DrawWorld(Scene& scene, Graphics& g) {
  Camera* cam = scene.FindFirst<Camera>();
  Color background = Color::FromRGBA8(0x24, 0x30, 0x5E);
  if (cam) {
    g.SetCamera(cam->View());
    background = cam->backgroundColor;
  }
  g.BeginFrame(background);
  list_.clear();
  for (Component* c : scene.liveComponents())
    if (c && c->isActiveAndEnabled())
      if (auto* r = dynamic_cast<Renderer*>(c)) list_.push_back(r);
  std::stable_sort(list_.begin(), list_.end(),
                   [](const Renderer* a, const Renderer* b) { return a->sortingOrder < b->sortingOrder; });
  // What sorts under the topmost layer that hides the whole view is not drawn.
  size_t first = 0;
  if (g.SkipCovered())
    for (size_t i = list_.size(); i-- > 0;)
      if (list_[i]->CoversView(g)) {
        first = i;
        break;
      }
  for (size_t i = first; i < list_.size(); ++i) list_[i]->Draw(g);
  drawn_ = list_.size() - first;
}

}  // namespace tk
