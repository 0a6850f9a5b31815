// The arrow along one link; see DirectionArrow.h.
#include "mechanics/platforms/DirectionArrow.h"

#include "mechanics/platforms/Platform.h"
#include "mechanics/platforms/PlatformManager.h"
#include "platform/core/GameObject.h"

TK_REGISTER_COMPONENT(DirectionArrow) {
  t.Field("id", &DirectionArrow::id).Field("platform", &DirectionArrow::platform);
  t.Op("SetUp", &DirectionArrow::SetUp).Op("Hide", &DirectionArrow::Hide).Op("Touch", &DirectionArrow::Touch);
}

// A platform already set by the level file is kept; the parent search only fills an empty field.
void DirectionArrow::Awake() {
  if (!platform) platform = gameObject()->GetComponentInParent<Platform>();
}

void DirectionArrow::SetUp() { gameObject()->SetActive(true); }

void DirectionArrow::Hide() { gameObject()->SetActive(false); }

void DirectionArrow::Touch() {
  // The gate is read at the tap, not when the arrow is shown. OnSelect then uses `id` to pick the
  // link.
  if (!platform || !PlatformManager::InputOpen(*this)) return;
  platform->OnSelect(this);
}
