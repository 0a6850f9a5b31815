// Ground: the ground of a castle level's dressing. On start it copies the outline of its ground
// shape into its wall shape (the wall drawn 0.5 high along it), puts its two corner marks on the
// first and last point, and adds a child "coll" on layer 1 with a polygon collider through the
// ground points. Scene component; the shapes and marks are its references. No game rules.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/ShapeRenderer.h"

class Ground : public tk::Component {
  TK_COMPONENT(Ground, tk::Component)
 public:
  tk::Ref<tk::ShapeRenderer> groundShape, wallShape;
  tk::Ref<tk::GameObject> cornerLeft, cornerRight;
  void Start() override;
};
