/*
 * Fits, shakes and zooms the cameras. Shaking moves the objects in `cams`, while zooming moves
 * this object's own transform and resizes `cameras`, so both can run at once. Shake only sets a
 * timer and a power; Update applies them and afterwards brings the cameras back to `defaultPos`.
 * The zooms are sequences that share the `zoom_` slot, and `defaultSize` carries the size to
 * return to from Start, Restore or DoZoomIn to DoZoomOut.
 */
#include "presentation/camera/CameraShake.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/runtime/Runtime.h"

TK_REGISTER_COMPONENT(CameraShake) {
  t.Field("cams", &CameraShake::cams).Field("cameras", &CameraShake::cameras);
  t.Field("shakeTimer", &CameraShake::shakeTimer).Field("shakePower", &CameraShake::shakePower);
  t.Field("defaultPos", &CameraShake::defaultPos).Field("sceneWidth", &CameraShake::sceneWidth);
  t.Field("defaultSize", &CameraShake::defaultSize);
  t.Op("Restore", &CameraShake::Restore).Op("SetActiveSecondCamera", &CameraShake::SetActiveSecondCamera);
  t.Op("Shake", &CameraShake::Shake).Op("ZoomIn", &CameraShake::ZoomIn).Op("ZoomOut", &CameraShake::ZoomOut);
  t.Op("isShaking", &CameraShake::isShaking);
  t.Runtime({"shakeTimer"});
}

namespace {
constexpr float kFixedSize = 6.31f;
constexpr float kBandHigh = 0.77f;
constexpr float kStartBandLow = 0.73f;
constexpr float kRestoreBandLow = 0.65f;
}  // namespace

tk::Vec2 CameraShake::ScreenSize() {
  if (screenSizeOverride) return *screenSizeOverride;
  if (tk::Runtime* rt = tk::Runtime::Current()) {
    tk::Graphics& g = rt->graphics();
    if (g.Width() > 0 && g.Height() > 0) return {float(g.Width()), float(g.Height())};
  }
  return {540, 960};
}

// At 540 × 960 the aspect is 0.5625, outside the band, so width 5 gives 5 / 540 * 0.5 * 960 =
// 4.44. At 768 × 1024 it is 0.75 and gives 6.31. An aspect of 0.68 is fixed only with Restore's
// band; Start's band fits it by width, about 3.68. A size of zero or less returns 5 before any
// division.
float CameraShake::FitSize(float w, float h, float width, float bandLow) {
  if (w <= 0 || h <= 0) return 5;
  const float aspect = w / h;
  if (aspect >= bandLow && aspect <= kBandHigh) return kFixedSize;
  return width / w * 0.5f * h;
}

void CameraShake::Awake() {
  if (!Instance) Instance = this;
  else tk::Log::Warn("camera", "a second CameraShake at " + gameObject()->Path() + " is not registered");
}

void CameraShake::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// `defaultPos` must be read before a shake moves camera 0, because Update returns the cameras to
// it. Only camera 0 is resized here; Restore resizes them all.
void CameraShake::Start() {
  if (!cams.empty() && cams[0]) defaultPos = cams[0]->transform().localPosition();
  const tk::Vec2 screen = ScreenSize();
  const float size = FitSize(screen.x, screen.y, sceneWidth, kStartBandLow);
  if (tk::Camera* c = Cam(0)) c->SetOrthographicSize(size);
  defaultSize = size;
}

void CameraShake::Restore() {
  // Stopped first, or a running zoom would go on moving the rig and resizing the cameras in the
  // next frames.
  StopSequence(zoom_);
  zoom_ = 0;
  transform().SetLocalPosition({0, 0});
  const tk::Vec2 screen = ScreenSize();
  const float size = FitSize(screen.x, screen.y, sceneWidth, kRestoreBandLow);
  for (auto& c : cameras)
    if (c) c->SetOrthographicSize(size);
  defaultSize = size;
}

void CameraShake::SetActiveSecondCamera(bool active) {
  if (cams.size() > 1 && cams[1]) cams[1]->SetActive(active);
  else tk::Log::Warn("camera", "SetActiveSecondCamera: no second camera");
}

// Replaces a running shake's power and remaining time instead of adding to them.
void CameraShake::Shake(float power, float time) {
  shakePower = power;
  shakeTimer = time;
}

void CameraShake::Update() {
  const float dt = scene()->time().deltaTime;
  // Zero counts as running, so a shake of time 0 still moves the cameras for one frame. The
  // initial timer of 0 passes here once too, harmlessly, as the power is 0. Each frame's offset is
  // added to the last position.
  if (shakeTimer >= 0) {
    tk::Random& rnd = tk::Random::Global();
    for (auto& cam : cams) {
      if (!cam) continue;
      // A point in the unit ball (rejection sampling); its x and y move the camera.
      float x, y, z;
      do {
        x = rnd.Range(-1.0f, 1.0f);
        y = rnd.Range(-1.0f, 1.0f);
        z = rnd.Range(-1.0f, 1.0f);
      } while (x * x + y * y + z * z > 1.0f);
      cam->transform().Translate(tk::Vec2{x, y} * shakePower);
    }
    shakeTimer -= dt;
    return;
  }
  if (cams.empty() || !cams[0]) return;
  const tk::Vec2 home = cams[0]->transform().localPosition();
  if (home == defaultPos) return;
  for (auto& cam : cams) {
    if (!cam) continue;
    // Half the remaining distance goes each frame: an offset of 0.1 falls below 0.0001 after 10
    // frames and is snapped. The exact comparison with `defaultPos` above relies on that snap to
    // stop.
    tk::Vec2 p = tk::Vec2::Lerp(cam->transform().localPosition(), defaultPos, 0.5f);
    // Halving never lands exactly; snap once the offset is below anything visible.
    if ((p - defaultPos).SqrLength() < 1e-8f) p = defaultPos;
    cam->transform().SetLocalPosition(p);
  }
}

void CameraShake::ZoomIn(tk::Vec2 pos, float size) {
  StopSequence(zoom_);
  zoom_ = StartSequence(DoZoomIn(pos, size));
}

void CameraShake::ZoomOut() {
  StopSequence(zoom_);
  zoom_ = StartSequence(DoZoomOut());
}

tk::Sequence CameraShake::DoZoomIn(tk::Vec2 pos, float size) {
  if (!Cam(0)) co_return;
  // Remembers the size before zooming, which DoZoomOut grows back to.
  defaultSize = Cam(0)->orthographicSize;
  // Camera 0 is read through its reference every frame: it may be destroyed meanwhile.
  for (tk::Camera* main; (main = Cam(0)) &&
                         (main->orthographicSize > size || tk::Vec2::Distance(transform().localPosition(), pos) > 0.03f);) {
    // Each frame covers 15% of the remaining way, so 1 unit shrinks below 0.03 after 22 frames.
    // The size changes by time instead, 1.5 units a second, and may end slightly below `size`.
    transform().SetLocalPosition(tk::Vec2::Lerp(transform().localPosition(), pos, 0.15f));
    if (main->orthographicSize > size) {
      const float step = 1.5f * scene()->time().deltaTime;
      for (auto& c : cameras)
        if (c) c->SetOrthographicSize(c->orthographicSize - step);
    }
    co_await tk::NextFrame();
  }
  // Closes the last 0.03 units; also reached when camera 0 disappears during the zoom.
  transform().SetLocalPosition(pos);
}

tk::Sequence CameraShake::DoZoomOut() {
  for (tk::Camera* main; (main = Cam(0)) &&
                         (main->orthographicSize < defaultSize || transform().localPosition().Length() > 0.03f);) {
    transform().SetLocalPosition(tk::Vec2::Lerp(transform().localPosition(), {0, 0}, 0.1f));
    if (main->orthographicSize < defaultSize) {
      const float step = 2.0f * scene()->time().deltaTime;
      for (auto& c : cameras)
        if (c) c->SetOrthographicSize(c->orthographicSize + step);
    }
    co_await tk::NextFrame();
  }
  // The loop ends near the target and may overshoot the size by part of a step, so the exact
  // position and size are set here, for every camera.
  transform().SetLocalPosition({0, 0});
  for (auto& c : cameras)
    if (c) c->SetOrthographicSize(defaultSize);
}
