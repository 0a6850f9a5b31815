// The camera rig: fits the 5-unit-wide scene to the screen, shakes the cameras, and zooms toward
// a point and back. Scene object on the rig (its children carry the cameras); single instance
// (the first created), registered at Awake and cleared when destroyed.
#pragma once
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"

class CameraShake : public tk::Component {
  TK_COMPONENT(CameraShake, tk::Component)
 public:
  static inline CameraShake* Instance = nullptr;
  ~CameraShake() override { if (Instance == this) Instance = nullptr; }  // also when never awoken
  // The screen size in pixels used for fitting: the running game's target when there is one,
  // else 540 × 960. Tests (and tools) may set `screenSizeOverride`.
  static inline std::optional<tk::Vec2> screenSizeOverride;
  static tk::Vec2 ScreenSize();
  // The half-height that shows `sceneWidth` across a w × h screen, or 6.31 when the aspect
  // w / h lies in [bandLow, 0.77] (squarish tablets get a fixed, larger view).
  static float FitSize(float w, float h, float sceneWidth, float bandLow);

  std::vector<tk::Ref<tk::GameObject>> cams;   // 0: main camera, 1: a second camera
  std::vector<tk::Ref<tk::Camera>> cameras;    // their camera components
  float shakeTimer = 0;
  float shakePower = 0;
  tk::Vec2 defaultPos{0, 0};   // local position of camera 0 at start
  float sceneWidth = 5;
  float defaultSize = 5;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Level set-up: stops running zooms, puts the rig at 0 and refits every camera (with the
  // wider 0.65..0.77 band for the fixed size).
  void Restore();
  void SetActiveSecondCamera(bool active);
  // Shakes every camera by up to `power` units for `time` seconds; the offsets return home after.
  void Shake(float power, float time);
  bool isShaking() const { return shakeTimer > 0; }
  // Zooms the rig toward `pos` until camera 0 is no larger than `size` (replaces a running zoom).
  void ZoomIn(tk::Vec2 pos, float size);
  // Zooms back to the rig at 0 and every camera at `defaultSize` (replaces a running zoom).
  void ZoomOut();
  tk::Sequence DoZoomIn(tk::Vec2 pos, float size);
  tk::Sequence DoZoomOut();
  bool IsZooming() const { return IsRunning(zoom_); }

 private:
  tk::Camera* Cam(size_t i) const { return i < cameras.size() ? cameras[i].get() : nullptr; }
  tk::SequenceId zoom_ = 0;
};
