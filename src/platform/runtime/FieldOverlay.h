// The debug inspector of a windowed run: F1 toggles an overlay that names the object under the
// pointer (UI first, then the topmost collider) and lists its components' described fields, read
// through the same descriptions the loader and automation use.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace tk {

class GameObject;
class Graphics;

class FieldOverlay {
 public:
  bool visible = false;
  void Toggle() { visible = !visible; }
  // Chooses what to show (null: nothing under the pointer).
  void Inspect(GameObject* o) { target_ = o; }
  // The overlay's lines for the current target (also used by tests).
  std::vector<std::string> Lines() const;
  void Draw(Graphics& g) const;

 private:
  Ref<GameObject> target_;
};

}  // namespace tk
