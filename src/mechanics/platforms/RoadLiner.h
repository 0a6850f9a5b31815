// RoadLiner: one drawn road between two linked platforms. Its line renderers all run from
// `from` to `to`: element 0 is the road surface (open: normalMat; blocked: waterMat, drawn above
// the open roads), element 2 the ground edge in the ground theme's colour. An edge collider lies
// along it. "Materials" are the line colours.
// A scene component of a pooled road below the PlatformManager; the pool hides and reuses roads
// and grows by copying `roadTemplate`. Main thread.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/LineRenderer.h"

class Platform;

class RoadLiner : public tk::Component {
  TK_COMPONENT(RoadLiner, tk::Component)
 public:
  std::vector<tk::Ref<tk::LineRenderer>> lrs;
  tk::Ref<Platform> from, to;
  tk::Ref<tk::EdgeCollider2D> ec;
  std::vector<tk::Color> groundMats;  // per ground theme index
  tk::Color waterMat{0x4F / 255.f, 0xB3 / 255.f, 0xE8 / 255.f, 1};  // water #4FB3E8
  tk::Color normalMat = tk::Color::White();
  bool hasNormalMat = false;  // normalMat has been taken from element 0
  bool canTravel = true;
  tk::Ref<tk::GameObject> roadTemplate;  // the object the pool copies; this road's own when unset

  // Draws the road from `a` to `b` and shows it. Any time after both platforms exist.
  void SetUp(Platform* a, Platform* b, bool canTravel);
  // Whether this road joins a and b, in either direction.
  bool Joins(const Platform* a, const Platform* b) const;
  void Hide();
};
