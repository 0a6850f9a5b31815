// Scrolls the texture offset of a tiled backdrop: `down` × `speed` tiles per second. The first
// instance registers itself and scrolls; one enabled while another is registered disables
// itself; disabling clears the registration.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "presentation/background/TiledSprite.h"

class ScrollTexture : public tk::Component {
  TK_COMPONENT(ScrollTexture, tk::Component)
 public:
  static inline ScrollTexture* Instance = nullptr;
  ~ScrollTexture() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  tk::Ref<TiledSprite> material;
  float speed = 0.1f;
  tk::Vec2 down{0, -1};

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
};
