/*
 * Moves a content element within a view by dragging, wheel, inertia and page snaps. LateUpdate
 * takes pointer and wheel input first; then a running drag, a snap towards page_, or free movement
 * decides the position. Free movement pulls content back from beyond an edge, or lets it glide on
 * velocity_. The measuring methods compare the view's and content's rectangles in canvas units and
 * yield corrections, page numbers or targets for the content's anchoredPosition. Drag and EndDrag
 * do nothing unless BeginDrag has accepted the drag.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/PointerSystem.h"
#include "platform/ui/Canvas.h"

namespace tk {

TK_REGISTER_COMPONENT(ScrollRect) {
  t.Field("content", &ScrollRect::content).Field("horizontal", &ScrollRect::horizontal);
  t.Field("vertical", &ScrollRect::vertical).Field("inertia", &ScrollRect::inertia);
  t.Field("wheelScrolls", &ScrollRect::wheelScrolls);
  t.Field("decelerationRate", &ScrollRect::decelerationRate).Field("elasticity", &ScrollRect::elasticity);
  t.Field("paging", &ScrollRect::paging).Field("pageSize", &ScrollRect::pageSize);
  t.Field("pageCount", &ScrollRect::pageCount).Field("snapTime", &ScrollRect::snapTime);
  t.Field("flickSpeed", &ScrollRect::flickSpeed).Field("onPageChanged", &ScrollRect::onPageChanged);
  t.Op("SetPage", &ScrollRect::SetPage).Op("GetPage", &ScrollRect::GetPage);
  t.Op("NextPage", &ScrollRect::NextPage).Op("PreviousPage", &ScrollRect::PreviousPage);
  t.Op("PageCount", &ScrollRect::PageCount);
}

namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A critically damped approach to `target` taking about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime, x = omega * dt;
  // Approximates e^-x without calling exp: for x = 1 both give about 0.368.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the step passed the target from either side, and also when it started on the target
  // with no upward step.
  if ((target - current > 0) == (out > target)) {  // no overshoot
    out = target;
    velocity = 0;
  }
  return out;
}

// The resisted stretch past an edge: grows ever slower and never exceeds the view's length.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  const float sign = overStretch < 0 ? -1.0f : 1.0f;
  // With a view of 1000, a stretch of 1000 shows as (1 - 1 / 1.55) * 1000, about 355.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// Starts at the parent, so an object does not count as below itself; a null object gives false.
bool IsBelow(const GameObject* o, const GameObject* ancestor) {
  for (const GameObject* p = o ? o->parent() : nullptr; p; p = p->parent())
    if (p == ancestor) return true;
  return false;
}

}  // namespace

void ScrollRect::Start() {
  if (content) startPos_ = content->anchoredPosition;
  // Sets the page directly, so the starting page raises no page change.
  if (paging) page_ = NearestPage();
}

float ScrollRect::CanvasScale() const {
  auto* rt = GetComponent<RectTransform>();
  Canvas* c = rt ? rt->canvas() : nullptr;
  return c && c->scale > 0 ? c->scale : 0.5f;
}

Vec2 ScrollRect::ScreenToCanvasDelta(Vec2 d) const {
  const float s = CanvasScale();
  // Screen y points down and canvas y up: at scale 0.5, 10 pixels down become -20 units.
  return {d.x / s, -d.y / s};
}

Vec2 ScrollRect::ContentOffset() const { return content ? content->anchoredPosition - startPos_ : Vec2{}; }

// The move that would bring content placed at `pos` back to its allowed range, zero when it is
// already there. Content smaller than the view has a single resting place, so any shift from it
// counts as past the edge.
Vec2 ScrollRect::EdgeOffset(Vec2 pos) const {
  auto* rt = GetComponent<RectTransform>();
  if (!content || !rt) return {};
  const Rect view = rt->CanvasRect();
  Rect c = content->CanvasRect();
  // Shifts the measured rectangle to the position asked about, so a position can be tested without
  // moving the content.
  c.x += pos.x - content->anchoredPosition.x;
  c.y += pos.y - content->anchoredPosition.y;
  Vec2 out;
  // Horizontal content rests on its left edge, vertical content on its top edge.
  if (horizontal) {
    if (c.w <= view.w) out.x = view.x - c.x;
    else if (c.x > view.x) out.x = view.x - c.x;
    else if (c.x + c.w < view.x + view.w) out.x = view.x + view.w - (c.x + c.w);
  }
  if (vertical) {
    const float vTop = view.y + view.h, cTop = c.y + c.h;
    if (c.h <= view.h) out.y = vTop - cTop;
    else if (cTop < vTop) out.y = vTop - cTop;
    else if (c.y > view.y) out.y = view.y - c.y;
  }
  return out;
}

float ScrollRect::PageLength() const {
  if (pageSize > 0) return pageSize;
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return 0;
  const Rect view = rt->CanvasRect();
  return horizontal ? view.w : view.h;
}

int ScrollRect::PageCount() const {
  if (pageCount > 0) return pageCount;
  const float len = PageLength();
  if (!content || len <= 0) return 1;
  const Rect c = content->CanvasRect();
  const float span = horizontal ? c.w : c.h;
  // The small allowance absorbs rounding: a span measuring 3.0001 pages counts as 3, not 4.
  return std::max(1, int(std::ceil(span / len - 0.001f)));
}

// Corrects the current position by the distance between the content's edge and where the page
// wants it. For page 2 of length 1000 the left edge belongs 2000 left of the view's, or the top
// edge 2000 above the view's top.
Vec2 ScrollRect::PageTarget(int page) const {
  auto* rt = GetComponent<RectTransform>();
  if (!content || !rt) return {};
  const Rect view = rt->CanvasRect(), c = content->CanvasRect();
  Vec2 pos = content->anchoredPosition;
  const float len = PageLength();
  if (horizontal) pos.x += (view.x - float(page) * len) - c.x;
  else pos.y += (view.y + view.h + float(page) * len) - (c.y + c.h);
  return pos;
}

int ScrollRect::NearestPage() const {
  auto* rt = GetComponent<RectTransform>();
  const float len = PageLength();
  if (!content || !rt || len <= 0) return 0;
  const Rect view = rt->CanvasRect(), c = content->CanvasRect();
  // How far the content has moved past its first page: 1400 with pages of 1000 rounds to page 1.
  const float travel = horizontal ? view.x - c.x : (c.y + c.h) - (view.y + view.h);
  return std::clamp(int(std::lround(travel / len)), 0, PageCount() - 1);
}

void ScrollRect::ChangePage(int page) {
  if (page == page_) return;
  // Stored before the handlers run, so a handler that calls SetPage with this same page does not
  // raise the change again.
  page_ = page;
  onPageChanged.Invoke();
  pageChanged.Raise(page);
}

void ScrollRect::SetPage(int page) {
  ChangePage(std::clamp(page, 0, PageCount() - 1));
  // Snaps even when the page is unchanged, which brings content back after a drag too short to
  // turn the page.
  snapping_ = true;
  velocity_ = snapVelocity_ = {};
}

void ScrollRect::BeginDrag(Vec2 screen) {
  if (!content || !isActiveAndEnabled()) return;
  dragging_ = true;
  snapping_ = false;
  velocity_ = {};
  lastScreen_ = dragStartScreen_ = screen;
  dragStartContent_ = lastFramePos_ = content->anchoredPosition;
  rawDrag_ = {};
  // The release counts from this page, so one drag turns at most one page.
  dragStartPage_ = page_;
}

void ScrollRect::Drag(Vec2 screen) {
  if (!dragging_ || !content) return;
  rawDrag_ = rawDrag_ + ScreenToCanvasDelta(screen - lastScreen_);
  lastScreen_ = screen;
  // A real drag is not a tap: the button it started on must not click on release.
  if ((screen - dragStartScreen_).Length() > kClickSlopPixels)
    if (auto* ps = scene()->GetSystem<PointerSystem>()) ps->CancelClick();
  // Rebuilt from the start position and the unresisted pointer travel each time; resisting the
  // already resisted position would compound the effect.
  Vec2 pos = dragStartContent_;
  if (horizontal) pos.x += rawDrag_.x;
  if (vertical) pos.y += rawDrag_.y;
  // Past an edge the content follows ever more slowly.
  const Vec2 offset = EdgeOffset(pos);
  auto* rt = GetComponent<RectTransform>();
  const Rect view = rt ? rt->CanvasRect() : Rect{};
  // Takes the content back to the edge, then adds the resisted stretch: 1000 past the edge of a
  // 1000 wide view leaves about 355.
  if (offset.x != 0) pos.x += offset.x - RubberDelta(offset.x, view.w);
  if (offset.y != 0) pos.y += offset.y - RubberDelta(offset.y, view.h);
  content->anchoredPosition = pos;
}

void ScrollRect::EndDrag(Vec2 screen) {
  if (!dragging_) return;
  // Applies the last pointer movement before the distance is measured. Without paging, velocity_
  // is kept for the glide.
  Drag(screen);
  dragging_ = false;
  pointerDrag_ = false;
  if (!paging || !content) return;
  const int axis = Axis();
  const float moved = At(content->anchoredPosition, axis) - At(dragStartContent_, axis);
  // Content moving left (or up) shows the next page.
  const float progress = horizontal ? -moved : moved;
  const float speed = horizontal ? -velocity_.x : velocity_.y;
  int target = dragStartPage_;
  const float len = PageLength();
  // With pages of 1000, moving 600 turns the page at any speed, while 300 needs a flick in the
  // same direction. SetPage then keeps the target within the existing pages.
  if (progress > len * 0.5f || (speed > flickSpeed && progress > 0)) ++target;
  else if (progress < -len * 0.5f || (speed < -flickSpeed && progress < 0)) --target;
  SetPage(target);
}

void ScrollRect::OnPointerDown(const PointerEvent& e) {
  BeginDrag(e.screen);
  // Copies dragging_ because BeginDrag may refuse; FollowPointer continues and ends only drags
  // marked here or by itself.
  pointerDrag_ = dragging_;
}

void ScrollRect::FollowWheel() {
  const float wheel = Input::WheelDelta();
  auto* rt = GetComponent<RectTransform>();
  if (!wheelScrolls || wheel == 0 || dragging_ || !rt || !rt->ScreenRect().Contains(Input::mousePosition())) return;
  // Turning the wheel away from the player goes back towards the start.
  if (paging) {
    SetPage(page_ + (wheel > 0 ? -1 : 1));
    return;
  }
  const float step = wheel * kWheelStep;
  // Lowering vertical content, or moving horizontal content right, goes back towards the start.
  // Vertical wins when both directions are on.
  if (vertical) content->anchoredPosition.y -= step;
  else content->anchoredPosition.x += step;
  // Drops any earlier glide; a step beyond an edge is pulled back by LateUpdate.
  velocity_ = {};
}

void ScrollRect::FollowPointer() {
  // A press on an element inside the area (a button of the grid) also drags it.
  if (!dragging_ && Input::GetMouseButtonDown())
    if (auto* ps = scene()->GetSystem<PointerSystem>(); ps && IsBelow(ps->pressed(), gameObject())) {
      BeginDrag(Input::mousePosition());
      pointerDrag_ = dragging_;
    }
  if (!pointerDrag_ || !dragging_) return;
  if (Input::GetMouseButton()) Drag(Input::mousePosition());
  else EndDrag(Input::mousePosition());
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  const float dt = scene()->time().unscaledDeltaTime;
  FollowPointer();
  FollowWheel();
  // Input is handled even in a frame without elapsed time, but the drag speed below divides by dt.
  if (dt <= 0) return;
  if (dragging_) {
    // Smoothed drag speed over the frame, for inertia and flicks.
    const Vec2 now = (content->anchoredPosition - lastFramePos_) * (1 / dt);
    // A frame of 0.02 s takes over a fifth of the new speed, so one jerky frame does not decide a
    // flick. The cap keeps long frames from extrapolating.
    velocity_ = Vec2::Lerp(velocity_, now, std::min(1.0f, dt * 10));
    lastFramePos_ = content->anchoredPosition;
    return;
  }
  Vec2 pos = content->anchoredPosition;
  if (snapping_) {
    const Vec2 target = PageTarget(page_);
    pos.x = SmoothDamp(pos.x, target.x, snapVelocity_.x, snapTime, dt);
    pos.y = SmoothDamp(pos.y, target.y, snapVelocity_.y, snapTime, dt);
    // Within half a unit on both axes the content lands exactly on the page, which ends the
    // approach.
    if (std::fabs(pos.x - target.x) < 0.5f && std::fabs(pos.y - target.y) < 0.5f) {
      pos = target;
      snapping_ = false;
    }
    content->anchoredPosition = pos;
    return;
  }
  const Vec2 offset = EdgeOffset(pos);
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    float& p = At(pos, axis);
    float& v = At(velocity_, axis);
    if (At(offset, axis) != 0) {
      // The target is the edge itself, and the glide's speed carries into the pull, so content
      // running past an edge slows and returns smoothly.
      p = SmoothDamp(p, p + At(offset, axis), v, elasticity, dt);
      if (std::fabs(At(EdgeOffset(pos), axis)) < 0.5f) v = 0;
    } else if (inertia && v != 0) {
      // decelerationRate is the share of speed left after one second, whatever the frame rate: at
      // 0.25, half a second leaves half.
      v *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
      if (std::fabs(v) < 1) v = 0;
      p += v * dt;
    } else {
      v = 0;
    }
  }
  content->anchoredPosition = pos;
}

}  // namespace tk
