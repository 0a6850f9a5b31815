// OrderChecker: keeps a piece of scenery in the depth order of the figures (OrderHandler), so a
// figure walking below it draws in front and one above draws behind. Switched on, it applies the
// order at once and then every 0.5 s (once only with checkOnce): order = floor × 100 +
// OrderHandler::GetOrder(y), floor following the height (trunc(y) + 3) with isFollowHeight; sprite
// and mesh renderer k get addiction + order − k, text renderer k one more (the − k dropped with
// sameOrder).
// A scene component; main thread.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

class OrderChecker : public tk::Component {
  TK_COMPONENT(OrderChecker, tk::Component)
 public:
  std::vector<tk::Ref<tk::SpriteRenderer>> srs;
  std::vector<tk::Ref<tk::Renderer>> mrs;  // shapes, skeletons and other drawn meshes
  std::vector<tk::Ref<tk::TextMesh>> texts;
  bool checkOnce = false;
  bool sameOrder = false;
  bool isFollowHeight = false;
  int addiction = 0;
  int floor = 0;
  int order = 50;
  float time = 0;  // seconds until the next check

  static constexpr float kInterval = 0.5f;

  void OnEnable() override;
  void Update() override;
  // Sorts the renderers for the object's height now.
  void Apply();
};
