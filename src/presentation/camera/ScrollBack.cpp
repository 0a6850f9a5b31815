/*
 * Drives the rig and its camera size from touches, mouse and wheel. Enabling places the rig and
 * starts a zoom sequence, and Update ignores input until that sequence sets init. Each frame then
 * refills one touch buffer and handles either a pinch, or the wheel followed by a drag. Targets go
 * through GetPos, whose limits depend on the camera size, so a size change comes before the clamp.
 */
#include "presentation/camera/ScrollBack.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "presentation/camera/CameraShake.h"

TK_REGISTER_COMPONENT(ScrollBack) {
  t.Field("cam", &ScrollBack::cam).Field("boundaryX", &ScrollBack::boundaryX).Field("boundaryY", &ScrollBack::boundaryY);
  t.Field("defaultZoom", &ScrollBack::defaultZoom).Field("defaultCamSize", &ScrollBack::defaultCamSize);
  t.Field("active", &ScrollBack::active).Field("isDown", &ScrollBack::isDown).Field("pos", &ScrollBack::pos);
  t.Field("init", &ScrollBack::init);
}

void ScrollBack::Awake() {
  if (!Instance) Instance = this;
  // OnDisable puts this size back, so it has to be read before the intro zoom alters the camera.
  if (cam) defaultZoom = cam->orthographicSize;
  touches_.reserve(4);
}

void ScrollBack::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ScrollBack::OnEnable() {
  if (!active) return;
  transform().SetLocalPosition({9.24f, 6.22f});
  pos = oPos = transform().localPosition();
  init = false;
  StartSequence(DoIntroZoom());
}

void ScrollBack::OnDisable() {
  if (cam) cam->SetOrthographicSize(defaultZoom);
  active = true;
  isDown = false;
  first = false;
}

tk::Sequence ScrollBack::DoIntroZoom() {
  // Each frame closes a fifth of the remaining gap, which never quite reaches zero, hence the
  // threshold and the exact set afterwards. From 10 to 7.84 takes 17 frames.
  while (cam && std::fabs(cam->orthographicSize - defaultCamSize) > 0.05f) {
    cam->SetOrthographicSize(tk::Lerp(cam->orthographicSize, defaultCamSize, 0.2f));
    co_await tk::NextFrame();
  }
  if (cam) cam->SetOrthographicSize(defaultCamSize);
  init = true;
}

float ScrollBack::Aspect() const {
  const tk::Vec2 s = CameraShake::ScreenSize();
  return s.y > 0 ? s.x / s.y : 0.5625f;
}

tk::Vec2 ScrollBack::GetPos(tk::Vec2 p) const {
  const float size = cam ? cam->orthographicSize : defaultCamSize;
  // At size 7.84 and aspect 0.5625 the limits are 18 - 4.41 = 13.59 and 14.65 - 7.84 = 6.81. A
  // view larger than the bounds gives 0, which centres it and keeps std::clamp's low end from
  // passing its high end.
  const float bx = std::max(0.0f, boundaryX - Aspect() * size);
  const float by = std::max(0.0f, boundaryY - size);
  return {std::clamp(p.x, -bx, bx), std::clamp(p.y, -by, by)};
}

void ScrollBack::ReadTouches() {
  touches_.clear();
  if (touchSource) {
    touchSource(touches_);
    return;
  }
  if (tk::Input::GetMouseButton() || tk::Input::GetMouseButtonDown()) {
    const tk::Vec2 s = CameraShake::ScreenSize();
    const tk::Vec2 m = tk::Input::mousePosition();
    touches_.push_back({m.x / s.x, 1.0f - m.y / s.y});
  }
}

void ScrollBack::Update() {
  if (!active || !init || !cam) return;
  ReadTouches();
  // 1. Two fingers: pinch relative to the first frame of the pinch.
  if (touches_.size() == 2) {
    const float dist = tk::Vec2::Distance(touches_[0], touches_[1]);
    // The first frame only records the reference. Later sizes derive from it, so errors do not
    // build up: fingers going from 0.2 to 0.4 apart turn size 10 into 5.
    if (!first) {
      first = true;
      firstDist = dist;
      currentSize = cam->orthographicSize;
    } else if (dist > 1e-5f) {
      cam->SetOrthographicSize(std::clamp(firstDist / dist * currentSize, kMinSize, kMaxSize));
      pos = GetPos(pos);
      transform().SetLocalPosition(pos);
    }
    isDown = false;  // a drag resumes from a fresh touch
    return;
  }
  first = false;
  // 2. The wheel: the desktop's pinch.
  if (const float wheel = tk::Input::WheelDelta(); wheel != 0) {
    const float size = cam->orthographicSize * std::pow(2.0f, -wheel * kWheelStep);
    cam->SetOrthographicSize(std::clamp(size, kMinSize, kMaxSize));
    pos = GetPos(isDown ? pos : transform().localPosition());
    transform().SetLocalPosition(pos);
  }
  // 3. One finger: drag.
  if (touches_.size() == 1) {
    if (!isDown) {
      isDown = true;
      startPos = touches_[0];
      oPos = transform().localPosition();
    }
    // Subtracting moves the rig against the finger: 0.25 to the right shifts the target 3.5 units
    // left, which the rig reaches in two frames at kMaxStep.
    pos = GetPos(oPos - (touches_[0] - startPos) * kDragScale);
    transform().SetLocalPosition(tk::Vec2::MoveTowards(transform().localPosition(), pos, kMaxStep));
  } else if (isDown) {
    oPos = transform().localPosition();
    isDown = false;
  }
}
