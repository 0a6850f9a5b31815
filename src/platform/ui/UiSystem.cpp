#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tk {
namespace {

void DrawTree(GameObject& o, Graphics& g, float scale) {
  if (!o.activeInHierarchy() || o.IsDestroyed()) return;
  if (auto* rt = o.GetComponent<RectTransform>()) {
    const Rect r = rt->ScreenRect();
    for (auto& c : o.components())
      if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->isActiveAndEnabled()) gr->DrawUi(g, r, scale);
  }
  for (auto& ch : o.children()) DrawTree(*ch, g, scale);
}

// Depth first in draw order; the last hit is the topmost.
void Hit(GameObject& o, Vec2 p, GameObject*& best) {
  if (!o.activeInHierarchy() || o.IsDestroyed()) return;
  if (auto* rt = o.GetComponent<RectTransform>()) {
    for (auto& c : o.components()) {
      auto* gr = dynamic_cast<Graphic*>(c.get());
      if (gr && gr->isActiveAndEnabled() && gr->raycastTarget && rt->ScreenRect().Contains(p)) {
        best = &o;
        break;
      }
    }
  }
  for (auto& ch : o.children()) Hit(*ch, p, best);
}

}  // namespace

std::vector<Canvas*> UiSystem::Canvases(Scene& scene) {
  std::vector<Canvas*> out;
  for (Component* c : scene.liveComponents())
    if (c && c->isActiveAndEnabled())
      if (auto* cv = dynamic_cast<Canvas*>(c)) out.push_back(cv);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void UiSystem::Fit(Scene& scene, int w, int h) {
  width_ = w;
  height_ = h;
  for (Canvas* c : Canvases(scene)) c->Fit(w, h);
}

void UiSystem::Draw(Scene& scene, Graphics& g) {
  for (Canvas* c : Canvases(scene)) {
    c->Fit(g.Width(), g.Height());
    DrawTree(*c->gameObject(), g, c->scale);
  }
}

GameObject* UiSystem::HitTest(Scene& scene, Vec2 screen) {
  auto canvases = Canvases(scene);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    (*it)->Fit(width_, height_);
    GameObject* best = nullptr;
    Hit(*(*it)->gameObject(), screen, best);
    if (!best) continue;
    for (GameObject* o = best; o; o = o->parent())
      for (auto& c : o->components())
        if (c->isActiveAndEnabled() && c->WantsPointer()) return o;
    return best;  // a plain image still blocks what is under it
  }
  return nullptr;
}

std::optional<Rect> UiSystem::ScreenRectOf(GameObject& o) {
  auto* rt = o.GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  return rt->ScreenRect();
}

}  // namespace tk
