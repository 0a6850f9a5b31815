/*
 * Computes an element's rectangle by recursing up through parent RectTransforms to the canvas,
 * then converts it to window pixels. Nothing is cached, so each call reflects the current anchors,
 * scales and canvas size.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace tk {

TK_REGISTER_COMPONENT(RectTransform) {
  t.Field("anchorMin", &RectTransform::anchorMin).Field("anchorMax", &RectTransform::anchorMax);
  t.Field("pivot", &RectTransform::pivot).Field("anchoredPosition", &RectTransform::anchoredPosition);
  t.Field("sizeDelta", &RectTransform::sizeDelta);
  t.Op("SetAnchoredPosition", &RectTransform::SetAnchoredPosition).Op("SetSizeDelta", &RectTransform::SetSizeDelta);
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Rect RectTransform::CanvasRect() const {
  Rect parent{0, 0, 1080, 1920};
  Vec2 parentScale{1, 1};  // the parents' scale: this element's own units are drawn at it
  GameObject* p = gameObject()->parent();
  RectTransform* pr = p ? p->GetComponent<RectTransform>() : nullptr;
  // An object with its own Canvas ends the recursion and is laid out against the canvas, not its
  // parent.
  if (pr && !gameObject()->GetComponent<Canvas>()) {
    parent = pr->CanvasRect();
    parentScale = pr->CanvasScale();
  } else if (Canvas* c = canvas()) {
    // The strip takes at most half the canvas height, so the layout area never turns negative.
    const float strip = c->usesReservedStrip ? 0 : std::clamp(Canvas::reservedBottom, 0.0f, c->size.y * 0.5f);
    parent = {0, strip, c->size.x, c->size.y - strip};
  }
  Vec2 aMin{parent.x + parent.w * anchorMin.x, parent.y + parent.h * anchorMin.y};
  Vec2 aMax{parent.x + parent.w * anchorMax.x, parent.y + parent.h * anchorMax.y};
  // The parent's rectangle already includes its scale, so the anchor span needs none; only this
  // element's own units are multiplied.
  Vec2 size = (aMax - aMin) + Vec2{sizeDelta.x * parentScale.x, sizeDelta.y * parentScale.y};
  Vec2 anchorPivot = Vec2::Lerp(aMin, aMax, 0.5f);
  if (anchorMin == anchorMax) anchorPivot = aMin;
  else anchorPivot = {Lerp(aMin.x, aMax.x, pivot.x), Lerp(aMin.y, aMax.y, pivot.y)};
  Vec2 pivotAt = anchorPivot + Vec2{anchoredPosition.x * parentScale.x, anchoredPosition.y * parentScale.y};
  Vec2 s = transform().localScale();
  size = {size.x * s.x, size.y * s.y};
  // Scaling leaves the pivot point in place: with pivot 0.5, a width of 200 at scale 0.5 becomes
  // 100 and starts 50 left of the pivot.
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Vec2 RectTransform::CanvasScale() const {
  const Vec2 s = transform().localScale();
  Vec2 out{std::fabs(s.x), std::fabs(s.y)};
  GameObject* p = gameObject()->parent();
  RectTransform* pr = p ? p->GetComponent<RectTransform>() : nullptr;
  if (pr && !gameObject()->GetComponent<Canvas>()) {
    const Vec2 ps = pr->CanvasScale();
    out = {out.x * ps.x, out.y * ps.y};
  }
  return out;
}

Rect RectTransform::ScreenRect() const {
  Rect r = CanvasRect();
  Canvas* c = canvas();
  const float scale = c ? c->scale : 0.5f;
  const float height = c ? c->size.y : 1920;
  // Flips y from up to down: on a 1920 high canvas at scale 0.5, a rectangle with y 100 and height
  // 50 has its top at (1920 - 150) * 0.5 = 885 pixels.
  return {r.x * scale, (height - (r.y + r.h)) * scale, r.w * scale, r.h * scale};
}

}  // namespace tk
