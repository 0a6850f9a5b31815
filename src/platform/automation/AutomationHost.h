// What the automation language drives: the running game, one frame at a time. The game's
// runtime implements it; tests can too.
#pragma once
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Result.h"

namespace tk {

class Scene;
class GameObject;

class AutomationHost {
 public:
  virtual ~AutomationHost() = default;
  virtual Scene& scene() = 0;
  // One frame at the fixed frame time (1/60 s): input, the scene's frame, rendering.
  virtual void AdvanceFrame() = 0;
  // Pointer events in screen pixels (top-left origin), delivered with the next frame.
  virtual void PointerDown(Vec2 screen) = 0;
  virtual void PointerMove(Vec2 screen) = 0;
  virtual void PointerUp(Vec2 screen) = 0;
  virtual void PressBack() = 0;
  // Mouse wheel notches (+ away from the user), delivered with the next frame.
  virtual void Wheel(float notches) = 0;
  // Draws the current state into the target (the window, or the headless surface).
  virtual void Draw() = 0;
  // The screen's size in pixels.
  virtual Vec2 ScreenSize() = 0;
  virtual Vec2 WorldToScreen(Vec2 world) = 0;
  // The screen rectangle (pixels) of a UI element, or nothing when it is not one.
  virtual std::optional<Rect> ScreenRectOf(GameObject& uiElement) = 0;
  virtual Status Screenshot(const std::string& file) = 0;
  // The preference store: an int or string by key, or nothing when missing.
  virtual std::optional<int> PrefInt(const std::string& key) = 0;
  virtual std::optional<std::string> PrefString(const std::string& key) = 0;
  virtual void SetPrefInt(const std::string& key, int value) = 0;
  virtual void SetPrefString(const std::string& key, const std::string& value) = 0;
};

}  // namespace tk
