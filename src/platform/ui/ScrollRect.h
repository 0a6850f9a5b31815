// A scroll area: dragging inside the element moves its `content` (a RectTransform child, usually
// under a Mask) horizontally and/or vertically, with inertia after release and elastic edges
// (the content can be pulled past its ends against a growing resistance and springs back).
// With paging, a release settles on a page: past half a page (or after a quick flick) on the
// next one in the drag's direction, else back on the page it started from; pages are
// `pageSize` canvas units long (0 = the viewport's length along the scroll axis, horizontal
// taking precedence). onPageChanged / pageChanged report a new current page once per change.
//
// Input: a press on the element or on anything inside it (a level button in the grid) starts a
// drag, followed through the pointer position each frame. Tests and automation may drive it
// with BeginDrag / Drag / EndDrag in screen pixels. The mouse wheel over the area scrolls it (a
// page per notch when paging). Runs on real time, like the rest of the UI.
#pragma once
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace tk {

class ScrollRect : public Component {
  TK_COMPONENT(ScrollRect, Component)
 public:
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  bool wheelScrolls = true;         // the mouse wheel over the area scrolls it (off: another use)
  float decelerationRate = 0.135f;  // the part of the speed kept after one second
  float elasticity = 0.1f;          // seconds to spring back inside the edges
  bool paging = false;
  float pageSize = 0;               // canvas units; 0 = the viewport's length
  int pageCount = 0;                // 0 = as many as the content holds
  float snapTime = 0.15f;           // seconds to settle on a page
  float flickSpeed = 1500;          // canvas units per second that turn a short drag into a page change
  Event onPageChanged;
  Signal<int> pageChanged;          // the new page

  bool WantsPointer() const override { return true; }

  // Drags in screen pixels (y down). EndDrag starts inertia, the spring back or the page snap.
  void BeginDrag(Vec2 screen);
  void Drag(Vec2 screen);
  void EndDrag(Vec2 screen);
  bool dragging() const { return dragging_; }

  int GetPage() const { return page_; }
  int PageCount() const;
  // Settles on a page (clamped); raises the page change when it differs from the current one.
  void SetPage(int page);
  void NextPage() { SetPage(page_ + 1); }
  void PreviousPage() { SetPage(page_ - 1); }
  Vec2 velocity() const { return velocity_; }
  // The content's travel from its start position (canvas units, x right, y up).
  Vec2 ContentOffset() const;

  void OnPointerDown(const PointerEvent& e) override;
  void Start() override;
  void LateUpdate() override;

 private:
  int Axis() const { return horizontal ? 0 : 1; }
  float PageLength() const;
  float CanvasScale() const;
  Vec2 ScreenToCanvasDelta(Vec2 screenDelta) const;
  Vec2 EdgeOffset(Vec2 contentPos) const;  // how far the content is outside its allowed range
  Vec2 PageTarget(int page) const;         // content position that shows a page
  int NearestPage() const;
  void ChangePage(int page);
  void FollowPointer();
  void FollowWheel();
  static constexpr float kWheelStep = 120;  // canvas units per wheel notch
  static constexpr float kClickSlopPixels = 12;  // a press that moves further is a drag

  bool dragging_ = false;
  bool snapping_ = false;
  int page_ = 0, dragStartPage_ = 0;
  Vec2 lastScreen_, dragStartScreen_, dragStartContent_, rawDrag_;
  Vec2 velocity_, snapVelocity_, startPos_, lastFramePos_;
  bool pointerDrag_ = false;  // the drag follows the pointer (not BeginDrag from code)
};

}  // namespace tk
