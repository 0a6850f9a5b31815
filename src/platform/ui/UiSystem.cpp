#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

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

// Walks a branch in draw order; `alpha` is the product of the canvas groups above it. Every
// element drawn is a step. Counting, it notes the opaque strips: elements that paint their whole
// rectangle, span the target's width and lie outside any mask. Drawing, it skips the steps
// before `cover`, which the strips from there on hide together.
struct Walk {
  using Strip = UiSystem::Strip;
  Graphics& g;
  bool drawing;
  std::vector<Strip>* strips = nullptr;  // counting
  int cover = -1;
  int step = 0;
  int clips = 0;  // masks in force

  void Tree(GameObject& o, float scale, float alpha) {
    if (!o.activeInHierarchy() || o.IsDestroyed()) return;
    if (auto* cg = o.GetComponent<CanvasGroup>(); cg && cg->enabled()) alpha *= Clamp01(cg->alpha);
    if (alpha <= 0) return;
    auto* rt = o.GetComponent<RectTransform>();
    const bool masks = rt && Mask::Clips(o);
    if (rt) {
      const Rect r = rt->ScreenRect();
      // Texts and outlines grow with a scaled element (a pressed button, a zoomed island).
      const float drawScale = scale * rt->CanvasScale().y;
      const bool drawOwn = !masks || o.GetComponent<Mask>()->showMaskGraphic;
      for (auto& c : o.components()) {
        if (!drawOwn || !c->isActiveAndEnabled()) continue;
        auto* figure = dynamic_cast<SkeletonAnimation*>(c.get());
        auto* gr = figure ? nullptr : dynamic_cast<Graphic*>(c.get());
        if (!figure && !gr) continue;
        const int at = step++;
        if (!drawing) {
          if (gr && clips == 0 && r.x <= 0 && r.x + r.w >= float(g.Width()) && r.h > 0 && gr->PaintsItsRect(alpha))
            strips->push_back({at, r.y, r.y + r.h});
          continue;
        }
        if (at < cover) continue;
        // A figure in a screen draws here, in tree order, with the groups' alpha.
        if (figure) {
          figure->DrawUi(g, r, scale, alpha);
          continue;
        }
        // The group's alpha applies for this draw only; the element keeps its own colour.
        const Color own = gr->color;
        gr->color.a *= alpha;
        gr->DrawUi(g, r, drawScale);
        gr->color = own;
      }
      if (masks) {
        ++clips;
        if (drawing) g.PushClip(r);
      }
    }
    for (auto& ch : o.children()) Tree(*ch, scale, alpha);
    if (masks) {
      --clips;
      if (drawing) g.PopClip();
    }
  }
};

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

const std::vector<Canvas*>& UiSystem::Canvases(Scene& scene) {
  std::vector<Canvas*>& out = canvases_;
  out.clear();
  for (Component* c : scene.liveComponents())
    if (c && c->isActiveAndEnabled())
      if (auto* cv = dynamic_cast<Canvas*>(c)) out.push_back(cv);
  // Stable by insertion: a handful of canvases, and std::stable_sort would allocate every frame.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j) std::swap(out[j - 1], out[j]);
  return out;
}

void UiSystem::Fit(Scene& scene, int w, int h) {
  width_ = w;
  height_ = h;
  for (Canvas* c : Canvases(scene)) c->Fit(w, h);
}

int UiSystem::Cover(Scene& scene, Graphics& g) {
  strips_.clear();
  Walk count{g, false, &strips_};
  for (Canvas* c : Canvases(scene)) {
    c->Fit(g.Width(), g.Height());
    count.Tree(*c->gameObject(), c->scale, 1.0f);
  }
  // From the last strip back: the step at which the strips drawn from there on cover every
  // pixel row (its centre strictly inside one of them, so that no edge rule leaves it unpainted).
  rows_.assign(size_t(std::max(g.Height(), 0)), 0);
  int open = g.Height();
  for (auto it = strips_.rbegin(); it != strips_.rend() && open > 0; ++it) {
    const int first = std::max(0, int(std::floor(it->top - 0.5f)) + 1);
    const int last = std::min(g.Height() - 1, int(std::ceil(it->bottom - 0.5f)) - 1);
    for (int y = first; y <= last; ++y)
      if (!rows_[size_t(y)]) rows_[size_t(y)] = 1, --open;
    if (open == 0) return it->step;
  }
  return -1;
}

bool UiSystem::HidesWorld(Scene& scene, Graphics& g) { return g.SkipCovered() && Cover(scene, g) >= 0; }

void UiSystem::Draw(Scene& scene, Graphics& g) {
  Walk draw{g, true};
  if (g.SkipCovered()) draw.cover = Cover(scene, g);
  for (Canvas* c : Canvases(scene)) {
    c->Fit(g.Width(), g.Height());
    draw.Tree(*c->gameObject(), c->scale, 1.0f);
  }
}

GameObject* UiSystem::HitTest(Scene& scene, Vec2 screen) {
  const auto& canvases = Canvases(scene);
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
