/*
 * Moves a TiledSprite's offset every frame, but only from the instance that holds `Instance`, so
 * two enabled scrollers never add their speeds.
 */
#include "presentation/background/ScrollTexture.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

TK_REGISTER_COMPONENT(ScrollTexture) {
  t.Field("material", &ScrollTexture::material).Field("speed", &ScrollTexture::speed).Field("down", &ScrollTexture::down);
}

void ScrollTexture::OnEnable() {
  if (Instance && Instance != this) {
    tk::Log::Debug("background", "ScrollTexture at " + gameObject()->Path() + ": another one scrolls; disabled");
    SetEnabled(false);
    return;
  }
  Instance = this;
}

void ScrollTexture::OnDisable() {
  if (Instance == this) Instance = nullptr;
}

void ScrollTexture::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ScrollTexture::Update() {
  if (Instance != this || !material) return;
  // Scaling by deltaTime keeps the speed independent of the frame rate: with the defaults y drops
  // 0.1 tile a second, a whole tile in 10 seconds.
  material->SetOffset(material->offset + down * (speed * scene()->time().deltaTime));
}
