#include "tools/FigureBoundsCheck.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/NumberInfo.h"
#include "mechanics/pins/TouchPin.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "platform/render/skeleton/SkeletonData.h"

namespace tktools {
namespace {

// A badge bobs this far above and below its place (NumberInfo's float).
constexpr float kBadgeBob = 0.0625f;
// Edges may touch: a drawing may reach this far into a wall (its outline, a sword's tip).
constexpr float kTolerance = 0.06f;

struct Box {
  float x0, y0, x1, y1;
  // How deep two boxes overlap: the lesser of the two sides' overlaps (0 or less when apart).
  float Depth(const Box& o) const { return std::min(std::min(x1, o.x1) - std::max(x0, o.x0), std::min(y1, o.y1) - std::max(y0, o.y0)); }
};

Box Bounds(const tk::Affine2& m, tk::Vec2 lo, tk::Vec2 hi) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (tk::Vec2 c : {lo, tk::Vec2{hi.x, lo.y}, hi, tk::Vec2{lo.x, hi.y}}) {
    const tk::Vec2 p = m.Apply(c);
    b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x), b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

std::string PathOf(const tk::GameObject& root, const tk::GameObject* o) {
  std::string path;
  for (; o && o != &root; o = o->parent()) path = path.empty() ? o->name : o->name + "/" + path;
  return path;
}

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Shown when the level starts: switched on up to the crowd (the level's map itself may be off).
bool ShownIn(const tk::GameObject* o, const tk::GameObject* group) {
  for (; o && o != group; o = o->parent())
    if (!o->activeSelf()) return false;
  return o == group;
}

bool Under(const tk::GameObject* o, const tk::GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

struct Wall {
  const tk::GameObject* object;
  Box box;
};

std::vector<Wall> Walls(const tk::GameObject& map) {
  std::vector<Wall> walls;
  for (tk::BoxCollider2D* col : map.GetComponentsInChildren<tk::BoxCollider2D>(true)) {
    const tk::GameObject* o = col->gameObject();
    if (col->isTrigger || o->GetComponentInParent<CharacterGroup>() || o->GetComponentInParent<TouchPin>()) continue;
    const tk::Vec2 h = col->size * 0.5f;
    walls.push_back({o, Bounds(o->transform().WorldMatrix(), col->offset - h, col->offset + h)});
  }
  return walls;
}

}  // namespace

void CheckFiguresClearOfWalls(const std::string& file, const tk::GameObject& root, const tk::GameObject& map,
                              AssetReport& report) {
  const std::vector<Wall> walls = Walls(map);
  if (walls.empty()) return;
  auto check = [&](const tk::GameObject* piece, const Box& drawn, const char* what) {
    for (const Wall& w : walls) {
      const float depth = drawn.Depth(w.box);
      if (depth <= kTolerance) continue;
      report.errors.push_back({file, PathOf(root, piece),
                               std::string(what) + " (depth " + Num(depth) + ", x " + Num(drawn.x0) + " to " + Num(drawn.x1) + ", y " +
                                   Num(drawn.y0) + " to " + Num(drawn.y1) + ") overlaps the wall " +
                                   PathOf(root, w.object) + ": move the crowd or the wall"});
      return;
    }
  };
  for (CharacterGroup* g : map.GetComponentsInChildren<CharacterGroup>(true)) {
    const tk::GameObject* group = g->gameObject();
    const Character* leader = nullptr;
    for (Character* c : group->GetComponentsInChildren<Character>(true)) {
      const tk::GameObject* figure = c->gameObject();
      if (figure->GetComponentInParent<CharacterGroup>() != g || !ShownIn(figure, group)) continue;
      if (g->characterTemplate && Under(figure, g->characterTemplate.get())) continue;
      if (!leader) leader = c;
      // Figures turn around at random; a dragon (and a castle) keeps its facing.
      const FigureKind kind = c->AuthoredKind();
      const bool turns = kind != FigureKind::Dragon && kind != FigureKind::Castle;
      for (tk::SkeletonAnimation* anim : figure->GetComponentsInChildren<tk::SkeletonAnimation>(true)) {
        if (!ShownIn(anim->gameObject(), group)) continue;
        auto data = tk::SkeletonData::Load(anim->skeleton);
        if (!data) continue;  // the skeleton check names it
        const tk::Rect r = (*data)->SetupBounds();
        tk::Vec2 lo{r.x, r.y}, hi{r.x + r.w, r.y + r.h};
        if (turns) lo.x = std::min(lo.x, -hi.x), hi.x = std::max(hi.x, -r.x);
        check(figure, Bounds(anim->transform().WorldMatrix(), lo, hi), "the figure's drawing");
      }
    }
    // The badge floats at the leader's place plus its offset (bosses and dragons sit higher).
    NumberInfo* badge = group->GetComponentInChildren<NumberInfo>(true);
    if (!badge || !leader || !ShownIn(badge->gameObject(), group)) continue;
    const FigureKind kind = leader->AuthoredKind();
    if (IsPickup(kind) || kind == FigureKind::Princess) continue;  // these show no badge
    const bool high = kind == FigureKind::Boss || kind == FigureKind::Dragon;
    const tk::Vec2 offset = high ? tk::Vec2{0.6f, 1.0f} : badge->offset;
    const tk::Vec2 at = group->transform().position() + leader->transform().localPosition() + offset;
    const tk::Vec2 size = badge->sr ? badge->sr->size : tk::Vec2{0.5f, 0.35f};
    check(badge->gameObject(),
          Box{at.x - size.x / 2, at.y - size.y / 2 - kBadgeBob, at.x + size.x / 2, at.y + size.y / 2 + kBadgeBob},
          "the badge");
  }
}

}  // namespace tktools
