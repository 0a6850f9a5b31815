// The tap area of a platform; see PlatformSelector.h.
#include "mechanics/platforms/PlatformSelector.h"

#include "mechanics/platforms/Platform.h"
#include "mechanics/platforms/PlatformManager.h"
#include "platform/core/GameObject.h"

// Turns a press on the tap area into a choice of its platform: Touch asks the input gate, then
// Select hands the platform to its own OnSelect.
TK_REGISTER_COMPONENT(PlatformSelector) {
  t.Field("platform", &PlatformSelector::platform);
  t.Op("Select", &PlatformSelector::Select).Op("Touch", &PlatformSelector::Touch);
}

void PlatformSelector::Awake() {
  // A platform already set is kept over the enclosing one.
  if (!platform) platform = gameObject()->GetComponentInParent<Platform>();
}

void PlatformSelector::Select() {
  if (platform) platform->OnSelect(platform.get());
}

void PlatformSelector::Touch() {
  if (PlatformManager::InputOpen(*this)) Select();
}
