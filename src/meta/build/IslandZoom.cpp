/*
 * Zooms the island's content about a fixed point and keeps zoom equal to the scale it last set.
 * Update turns the wheel into a target and SetZoom takes the middle of the area; both go through
 * ZoomAt, which holds the limits and the refusal while dragging is off. OnDisable undoes the
 * scale.
 */
#include "meta/build/IslandZoom.h"

#include <algorithm>

#include "meta/build/BuildModeController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

TK_REGISTER_COMPONENT(IslandZoom) {
  t.Field("minZoom", &IslandZoom::minZoom).Field("maxZoom", &IslandZoom::maxZoom).Field("step", &IslandZoom::step);
  t.Field("zoom", &IslandZoom::zoom);
  t.Op("SetZoom", &IslandZoom::SetZoom);
  t.Runtime({"zoom"});
}

void IslandZoom::Update() {
  const float wheel = tk::Input::WheelDelta();
  auto* rt = GetComponent<tk::RectTransform>();
  if (wheel == 0 || !rt || !rt->ScreenRect().Contains(tk::Input::mousePosition())) return;
  // The step multiplies: single notches in give 1.1, then 1.21.
  ZoomAt(zoom * (1 + step * wheel), tk::Input::mousePosition());
}

void IslandZoom::ZoomAt(float to, tk::Vec2 screen) {
  if (BuildModeController::Instance && !BuildModeController::Instance->active) return;
  auto* area = GetComponent<tk::ScrollRect>();
  tk::RectTransform* content = area ? area->content.get() : nullptr;
  if (!content) return;
  to = std::clamp(to, minZoom, maxZoom);
  // At a limit nothing moves, so further wheel turns don't shift the content.
  if (to == zoom) return;
  // The point under the pointer stays there: the content's pivot moves by its offset from it.
  tk::Canvas* canvas = content->canvas();
  const float scale = canvas && canvas->scale > 0 ? canvas->scale : 0.5f;
  const float height = canvas ? canvas->size.y : 1920;
  // Window pixels become canvas units with y turned upward: at scale 0.5 and height 1920, (270,
  // 480) becomes (540, 960).
  const tk::Vec2 at{screen.x / scale, height - screen.y / scale};
  const tk::Rect r = content->CanvasRect();
  const tk::Vec2 pivot{r.x + r.w * content->pivot.x, r.y + r.h * content->pivot.y};
  const float k = to / zoom;
  // Scaling pushes points away from the pivot, and this takes the push back. For a pointer 300
  // units right of the pivot and a zoom from 1 to 1.1, the point moves to 330 and the content
  // shifts by -30.
  content->anchoredPosition = content->anchoredPosition + (at - pivot) * (1 - k);
  content->transform().SetLocalScale({to, to});
  zoom = to;
}

void IslandZoom::SetZoom(float to) {
  if (auto* rt = GetComponent<tk::RectTransform>()) ZoomAt(to, rt->ScreenRect().Center());
}

// Only the scale is reset here; GameUI_Build::HideNow puts the position back.
void IslandZoom::OnDisable() {
  auto* area = GetComponent<tk::ScrollRect>();
  if (area && area->content) area->content->transform().SetLocalScale({1, 1});
  zoom = 1;
}
