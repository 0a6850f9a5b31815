// The ground of a castle level's dressing; see Ground.h.
#include "mechanics/castles/Ground.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PolygonCollider2D.h"

TK_REGISTER_COMPONENT(Ground) {
  t.Field("groundShape", &Ground::groundShape).Field("wallShape", &Ground::wallShape);
  t.Field("cornerLeft", &Ground::cornerLeft).Field("cornerRight", &Ground::cornerRight);
}

void Ground::Start() {
  // An outline needs at least two points; with fewer, neither wall, corners nor collider are made.
  if (!groundShape || groundShape->points.size() < 2) return;
  const auto& points = groundShape->points;
  if (wallShape) {
    // The wall: the ground's outline, 0.5 high.
    std::vector<tk::Vec2> wall = points;
    // Walking back in reverse keeps the outline from crossing itself: (0,0), (4,0) continues with
    // (4,-0.5), (0,-0.5).
    for (auto it = points.rbegin(); it != points.rend(); ++it) wall.push_back({it->x, it->y - 0.5f});
    wallShape->points = wall;
  }
  // The corners sit on the first and last points, so the order of the points decides which end is
  // left.
  if (cornerLeft) cornerLeft->transform().SetLocalPosition(points.front());
  if (cornerRight) cornerRight->transform().SetLocalPosition(points.back());
  tk::GameObject* coll = gameObject()->CreateChild("coll");
  coll->layer = 1;
  coll->AddComponent<tk::PolygonCollider2D>()->points = points;
}
