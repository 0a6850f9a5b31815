#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace tk {
namespace {

// Draws a branch; `alpha` is the product of the canvas groups above it.
void DrawTree(GameObject& o, Graphics& g, float scale, float alpha) {
  if (!o.activeInHierarchy() || o.IsDestroyed()) return;
  if (auto* cg = o.GetComponent<CanvasGroup>(); cg && cg->enabled()) alpha *= Clamp01(cg->alpha);
  if (alpha <= 0) return;
  auto* rt = o.GetComponent<RectTransform>();
  const bool clips = rt && Mask::Clips(o);
  if (rt) {
    const Rect r = rt->ScreenRect();
    // Texts and outlines grow with a scaled element (a pressed button, a zoomed island).
    const float drawScale = scale * rt->CanvasScale().y;
    const bool drawOwn = !clips || o.GetComponent<Mask>()->showMaskGraphic;
    for (auto& c : o.components()) {
      if (!drawOwn || !c->isActiveAndEnabled()) continue;
      // A figure in a screen draws here, in tree order, with the groups' alpha.
      if (auto* figure = dynamic_cast<SkeletonAnimation*>(c.get())) figure->DrawUi(g, r, scale, alpha);
      auto* gr = dynamic_cast<Graphic*>(c.get());
      if (!gr) continue;
      // The group's alpha applies for this draw only; the element keeps its own colour.
      const Color own = gr->color;
      gr->color.a *= alpha;
      gr->DrawUi(g, r, drawScale);
      gr->color = own;
    }
    if (clips) g.PushClip(r);
  }
  for (auto& ch : o.children()) DrawTree(*ch, g, scale, alpha);
  if (clips) g.PopClip();
}

// Depth first in draw order; the last hit is the topmost. Points outside a mask above an
// element miss it, and branches under a group that blocks no raycasts are skipped.
void Hit(GameObject& o, Vec2 p, GameObject*& best) {
  if (!o.activeInHierarchy() || o.IsDestroyed()) return;
  if (auto* cg = o.GetComponent<CanvasGroup>(); cg && cg->enabled() && !cg->blocksRaycasts) return;
  auto* rt = o.GetComponent<RectTransform>();
  const bool inside = rt && rt->ScreenRect().Contains(p);
  if (rt && inside) {
    for (auto& c : o.components()) {
      auto* gr = dynamic_cast<Graphic*>(c.get());
      if (gr && gr->isActiveAndEnabled() && gr->raycastTarget) {
        best = &o;
        break;
      }
    }
  }
  if (rt && !inside && Mask::Clips(o)) return;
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
    DrawTree(*c->gameObject(), g, c->scale, 1.0f);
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
