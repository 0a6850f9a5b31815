// The build-mode camera: an intro zoom, one-finger drag and two-finger pinch inside bounds.
// On the rig object (its transform is what moves); `cam` is the main camera. On the desktop the
// mouse is the one finger and the wheel stands in for the pinch (each notch toward the user
// grows the view by 2^0.25). Single instance (the first created), registered at Awake.
//
// Touches are read through `touchSource` (viewport coordinates 0..1, y up): the game's default
// reads the one pointer of tk::Input; a platform with real multi-touch, or a test, sets it.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"

class ScrollBack : public tk::Component {
  TK_COMPONENT(ScrollBack, tk::Component)
 public:
  static inline ScrollBack* Instance = nullptr;
  ~ScrollBack() override { if (Instance == this) Instance = nullptr; }  // also when never awoken
  static inline std::function<void(std::vector<tk::Vec2>& touches)> touchSource;
  static constexpr float kMinSize = 5, kMaxSize = 13;
  static constexpr float kDragScale = 14;   // world units per viewport width of drag
  static constexpr float kMaxStep = 2;      // rig movement per frame while dragging
  static constexpr float kWheelStep = 0.25f;

  tk::Ref<tk::Camera> cam;
  float boundaryX = 18;
  float boundaryY = 14.65f;
  float defaultZoom = 0;       // the camera size at creation
  float defaultCamSize = 7.84f;
  bool active = true;          // dragging allowed
  bool isDown = false;
  tk::Vec2 pos;                // the drag target
  float timer = 0;
  tk::Vec2 posA, posB;
  bool first = false;
  float firstDist = 0;
  float currentSize = 0;
  bool init = false;           // the intro zoom has ended
  tk::Vec2 startPos, oPos;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  // The rig position clamped so the view stays inside the bounds at the current camera size.
  tk::Vec2 GetPos(tk::Vec2 p) const;
  tk::Sequence DoIntroZoom();

 private:
  void ReadTouches();
  float Aspect() const;
  std::vector<tk::Vec2> touches_;  // reused every frame
};
