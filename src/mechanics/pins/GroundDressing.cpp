// The look of a pin level's place; see GroundDressing.h.
#include "mechanics/pins/GroundDressing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/FigureKind.h"
#include "mechanics/connect/ConnectNode.h"
#include "mechanics/connect/Liner.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/ShapeRenderer.h"

namespace {

// Takes 0xRRGGBB. Each uint8_t cast keeps the low eight bits left after the shift, so 0x8BCB5A
// splits into 0x8B, 0xCB and 0x5A.
constexpr tk::Color Hex(uint32_t rgb) {
  return tk::Color::FromRGBA8(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
}
constexpr tk::Color kOutline = Hex(0x2B2140);

// The rows of kPalettes fill these members by position, so adding or moving a member means
// changing each row as well. `top` and `topEdge` colour the strip along a wall's upper side,
// `stone` the circles in its face.
struct Palette {
  tk::Color field, fieldEdge, wall, wallEdge, top, topEdge, stone;
};
// ART.md's ground themes: the field in the theme's two shades, walls a darker rock or earth.
const Palette kPalettes[GroundDressing::kThemes] = {
    {Hex(0x8BCB5A), Hex(0x6FA845), Hex(0x9A6B43), Hex(0x5E3F27), Hex(0x6FA845), Hex(0x4E7F2E), Hex(0x7E5636)},  // meadow
    {Hex(0xE9C46A), Hex(0xD4A24C), Hex(0xC08548), Hex(0x7E5429), Hex(0xF1D38A), Hex(0xC9974A), Hex(0xA06C38)},  // desert
    {Hex(0xDDEBF5), Hex(0xB8D0E0), Hex(0x8E9DB0), Hex(0x56657A), Hex(0xFFFFFF), Hex(0xA9C3D6), Hex(0x76869B)},  // snow
    {Hex(0x7D6A5A), Hex(0x5E4E42), Hex(0x54463B), Hex(0x2B2140), Hex(0x9C8672), Hex(0x6E5C4C), Hex(0x44382F)},  // cave
    {Hex(0x5A4A5E), Hex(0x3E3342), Hex(0x3A3040), Hex(0x1E1824), Hex(0xE5673A), Hex(0x9C3A1E), Hex(0x2A222E)},  // lava rock
};
// Shares its index order with kPalettes and with the blocks of cases in DrawDetail; ThemeNamed
// hands out indices into this list, so the three must be reordered together.
const char* const kNames[GroundDressing::kThemes] = {"meadow", "desert", "snow", "cave", "lava"};

constexpr int kDetailOrder = -9;  // just above the field (the Ground piece, -10), under everything else
// Also the stride of the case numbers in DrawDetail: changing it renumbers the cases there.
constexpr int kDetailKinds = 3;    // details a theme has

// A small generator of its own (the game's draws stay as they were).
struct Draws {
  uint32_t s;
  // The added constant gives seed 0 a nonzero state; the shifts and xors in Next could never leave
  // a state of 0.
  explicit Draws(uint32_t seed) : s(seed * 2654435761u + 0x9E3779B9u) {}
  uint32_t Next() {
    s ^= s << 13, s ^= s >> 17, s ^= s << 5;
    return s;
  }
  // Both ends can be drawn: a remainder of 0 gives a and 9999 gives b. Across the field's width of
  // 4.6 that is a grid of about 0.0005.
  float Range(float a, float b) { return a + (b - a) * float(Next() % 10000) / 9999.f; }
  // Gives 0 to n - 1; n must be above 0, since it is the divisor.
  int Below(int n) { return int(Next() % uint32_t(n)); }
};

struct Box {
  float x0, y0, x1, y1;
  // At most one of the two differences per axis is positive, and a point inside or on the edge
  // gets 0, which DressWall relies on. For the box 0,0 to 1,1 and the point 4,5 the parts are 3
  // and 4, so the distance is 5.
  float Distance(tk::Vec2 p) const {
    const float dx = std::max({x0 - p.x, 0.f, p.x - x1}), dy = std::max({y0 - p.y, 0.f, p.y - y1});
    return std::sqrt(dx * dx + dy * dy);
  }
};

// All four corners are transformed because rotation or a negative scale can make any of them the
// outermost. The result is axis-aligned, so it is larger than a turned collider: a 2 by 2 square
// at 45 degrees gives a box about 2.83 wide.
Box BoundsOf(const tk::Affine2& m, tk::Vec2 lo, tk::Vec2 hi) {
  const tk::Vec2 c[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const tk::Vec2& p : c) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  return b;
}

// Points every 0.2 along a rope from a to b.
std::vector<tk::Vec2> RopeSamples(tk::Vec2 a, tk::Vec2 b) {
  std::vector<tk::Vec2> out;
  // Rounding down makes the spacing 0.2 or somewhat more: a length of 1.1 gives 5 steps of 0.22
  // and 6 points. The minimum of 1 keeps the division below valid when both ends coincide.
  const int n = std::max(1, int((b - a).Length() / 0.2f));
  for (int i = 0; i <= n; ++i) out.push_back(a + (b - a) * (float(i) / float(n)));
  return out;
}

bool InCrowd(const tk::GameObject* o) { return o->GetComponentInParent<CharacterGroup>() != nullptr; }

// What details keep clear of: every crowd with room for its badge above, and every collider
// outside the crowds (walls, pins and their touch areas, traps, anchors).
std::vector<Box> Keepouts(const tk::GameObject& map) {
  std::vector<Box> out;
  for (CharacterGroup* g : map.GetComponentsInChildren<CharacterGroup>(true)) {
    // One Boss or Dragon is enough to give the whole crowd the larger box.
    bool big = false;
    for (Character* c : g->gameObject()->GetComponentsInChildren<Character>(true)) {
      const FigureKind k = c->AuthoredKind();
      big = big || k == FigureKind::Boss || k == FigureKind::Dragon;
    }
    const tk::Vec2 p = g->transform().position();
    // Figures spread about the crowd's place; the badge floats up to about 1.1 above it.
    out.push_back(big ? Box{p.x - 1.1f, p.y - 0.4f, p.x + 1.2f, p.y + 1.9f}
                      : Box{p.x - 0.7f, p.y - 0.45f, p.x + 0.95f, p.y + 1.2f});
    // Figures get boxes of their own besides the crowd's fixed one, so a figure standing well away
    // from the crowd's place is kept clear too.
    for (Character* c : g->gameObject()->GetComponentsInChildren<Character>(true)) {
      const tk::Vec2 f = c->transform().position();
      out.push_back({f.x - 0.4f, f.y - 0.2f, f.x + 0.4f, f.y + 0.7f});
    }
  }
  for (tk::BoxCollider2D* b : map.GetComponentsInChildren<tk::BoxCollider2D>(true)) {
    if (InCrowd(b->gameObject())) continue;
    const tk::Vec2 h = b->size * 0.5f;
    out.push_back(BoundsOf(b->transform().WorldMatrix(), b->offset - h, b->offset + h));
  }
  for (tk::CircleCollider2D* c : map.GetComponentsInChildren<tk::CircleCollider2D>(true)) {
    if (InCrowd(c->gameObject())) continue;
    const tk::Vec2 p = c->transform().WorldMatrix().Apply(c->offset);
    const tk::Vec2 s = c->transform().lossyScale();
    // The larger of the two scales makes the box cover the circle under uneven scaling, and abs
    // handles mirrored objects: radius 0.5 under scale (-2, 1) counts as 1.
    const float r = c->radius * std::max(std::abs(s.x), std::abs(s.y));
    out.push_back({p.x - r, p.y - r, p.x + r, p.y + r});
  }
  // A rope runs between the anchors its ends start on.
  for (Liner* rope : map.GetComponentsInChildren<Liner>(true)) {
    if (rope->nodes.size() < 2 || !rope->nodes[0] || !rope->nodes[1]) continue;
    // A chain of small squares follows the rope's slope; one box around a diagonal rope would
    // block the whole rectangle between its anchors.
    for (tk::Vec2 p : RopeSamples(rope->nodes[0]->transform().position(), rope->nodes[1]->transform().position()))
      out.push_back({p.x - 0.15f, p.y - 0.15f, p.x + 0.15f, p.y + 0.15f});
  }
  return out;
}

// ---- drawing ----

tk::ShapeRenderer* Shape(tk::GameObject& o, tk::Color fill, float edge = 0.02f) {
  auto* s = o.AddComponent<tk::ShapeRenderer>();
  s->fillColor = fill;
  s->edgeColor = kOutline;
  s->edgeWidth = edge;
  s->sortingOrder = kDetailOrder;
  return s;
}
void Circle(tk::GameObject& parent, tk::Vec2 at, float r, tk::Color fill, int order = 0) {
  tk::GameObject* o = parent.CreateChild("Part");
  o->transform().SetLocalPosition(at);
  auto* s = Shape(*o, fill);
  s->kind = tk::ShapeKind::Circle;
  s->radius = r;
  // Added to the kDetailOrder that Shape has set, so order 1 ends at -8, in front of sibling parts
  // at -9.
  s->sortingOrder += order;
}
void Polygon(tk::GameObject& parent, std::vector<tk::Vec2> points, tk::Color fill, int order = 0) {
  tk::GameObject* o = parent.CreateChild("Part");
  auto* s = Shape(*o, fill);
  s->kind = tk::ShapeKind::Polygon;
  s->points = std::move(points);
  s->sortingOrder += order;
}

// Each detail fits in a circle of radius 0.2 about its centre.
void DrawDetail(tk::GameObject& o, int theme, int kind) {
  const tk::Color green = Hex(0x5FA04E), darkGreen = Hex(0x3F7A35);
  // Theme 2 with kind 1 gives 2 * 3 + 1 = 7, the small pine. The theme must already be wrapped
  // into 0 to kThemes - 1, as MakeDetail does; 14 and any number without a case of its own fall to
  // the default.
  switch (theme * kDetailKinds + kind) {
    case 0:  // meadow: a tuft of grass
      Polygon(o, {{-0.16f, -0.06f}, {-0.1f, 0.14f}, {-0.04f, -0.02f}, {0.0f, 0.18f}, {0.05f, -0.02f}, {0.12f, 0.12f}, {0.16f, -0.06f}},
              Hex(0x5C9A3A));
      break;
    case 1:  // meadow: flowers
      Circle(o, {-0.08f, 0.0f}, 0.055f, Hex(0xFFFFFF));
      Circle(o, {0.07f, 0.06f}, 0.055f, Hex(0xFFD94A));
      Circle(o, {0.02f, -0.09f}, 0.05f, Hex(0xFF7BC0));
      break;
    case 2:  // meadow: a stone
      Polygon(o, {{-0.15f, -0.07f}, {-0.1f, 0.07f}, {0.04f, 0.11f}, {0.15f, 0.02f}, {0.12f, -0.08f}}, Hex(0xB3ADA3));
      break;
    case 3:  // desert: a cactus
      Polygon(o, {{-0.05f, -0.16f}, {-0.05f, 0.14f}, {0.0f, 0.18f}, {0.05f, 0.14f}, {0.05f, -0.16f}}, green);
      Polygon(o, {{0.05f, -0.02f}, {0.13f, -0.02f}, {0.13f, 0.1f}, {0.09f, 0.1f}, {0.09f, 0.02f}, {0.05f, 0.02f}}, green);
      Polygon(o, {{-0.05f, 0.03f}, {-0.13f, 0.03f}, {-0.13f, 0.12f}, {-0.09f, 0.12f}, {-0.09f, 0.07f}, {-0.05f, 0.07f}}, green);
      break;
    case 4:  // desert: pebbles
      Circle(o, {-0.07f, -0.02f}, 0.07f, Hex(0xC7A062));
      Circle(o, {0.08f, 0.04f}, 0.05f, Hex(0xB38A4E));
      break;
    case 5:  // desert: a dry bush
      Polygon(o, {{-0.17f, -0.05f}, {-0.12f, 0.06f}, {-0.05f, 0.02f}, {0.0f, 0.13f}, {0.06f, 0.03f}, {0.13f, 0.08f}, {0.17f, -0.05f}},
              Hex(0xB8963E));
      break;
    case 6:  // snow: a mound
      Polygon(o, {{-0.18f, -0.06f}, {-0.1f, 0.06f}, {0.02f, 0.1f}, {0.13f, 0.05f}, {0.18f, -0.06f}}, Hex(0xFFFFFF));
      break;
    case 7:  // snow: a small pine
      Polygon(o, {{-0.12f, -0.08f}, {0.0f, 0.18f}, {0.12f, -0.08f}}, darkGreen);
      // The cap overlaps the tree's tip, so it needs the higher order to show in front of it.
      Polygon(o, {{-0.05f, 0.09f}, {0.0f, 0.18f}, {0.05f, 0.09f}}, Hex(0xFFFFFF), 1);
      Polygon(o, {{-0.025f, -0.08f}, {-0.025f, -0.15f}, {0.025f, -0.15f}, {0.025f, -0.08f}}, Hex(0x7E5636));
      break;
    case 8:  // snow: ice
      Polygon(o, {{-0.14f, -0.05f}, {-0.06f, 0.1f}, {0.08f, 0.08f}, {0.15f, -0.04f}, {0.02f, -0.1f}}, Hex(0xCFE8F7));
      break;
    case 9:  // cave: a rock
      Polygon(o, {{-0.16f, -0.08f}, {-0.12f, 0.06f}, {0.0f, 0.13f}, {0.14f, 0.06f}, {0.16f, -0.08f}}, Hex(0x6B5B4E));
      break;
    case 10:  // cave: a mushroom
      Polygon(o, {{-0.03f, -0.14f}, {-0.03f, 0.02f}, {0.03f, 0.02f}, {0.03f, -0.14f}}, Hex(0xF2E6C9));
      Polygon(o, {{-0.12f, 0.0f}, {-0.08f, 0.09f}, {0.0f, 0.12f}, {0.08f, 0.09f}, {0.12f, 0.0f}}, Hex(0xE5484D), 1);
      break;
    case 11:  // cave: crystals
      Polygon(o, {{-0.1f, -0.1f}, {-0.07f, 0.12f}, {-0.01f, -0.1f}}, Hex(0x9B7BD8));
      Polygon(o, {{-0.02f, -0.1f}, {0.04f, 0.17f}, {0.1f, -0.1f}}, Hex(0xB79CF0), 1);
      break;
    case 12:  // lava rock: a glowing crack
      Polygon(o, {{-0.17f, 0.02f}, {-0.06f, 0.05f}, {0.02f, -0.02f}, {0.17f, 0.04f}, {0.16f, -0.01f}, {0.02f, -0.07f}, {-0.07f, 0.0f},
                  {-0.17f, -0.03f}},
              Hex(0xF08A3C));
      break;
    case 13:  // lava rock: an ember stone
      Polygon(o, {{-0.15f, -0.07f}, {-0.1f, 0.07f}, {0.04f, 0.11f}, {0.15f, 0.02f}, {0.12f, -0.08f}}, Hex(0x4A3D50));
      Circle(o, {0.02f, 0.01f}, 0.035f, Hex(0xFFB347), 1);
      break;
    default:  // lava rock: ash
      Circle(o, {-0.06f, -0.01f}, 0.06f, Hex(0x6B5A70));
      Circle(o, {0.07f, 0.03f}, 0.045f, Hex(0x7D6B82));
      break;
  }
}

// A wall as rock or earth: its fill, a top edge and a few stones, kept unscaled in the world.
void DressWall(tk::GameObject& wall, tk::ShapeRenderer& shape, const Palette& p, Draws& draws,
               const std::vector<Box>& others) {
  // Recolouring comes before the size test, so a wall too thin for a strip and stones still takes
  // the theme's colours.
  shape.fillColor = p.wall;
  shape.edgeColor = p.wallEdge;
  const tk::Vec2 s = wall.transform().localScale();
  // Only the wall's own scale is counted, so the result is in world units as long as its parents
  // are unscaled.
  const tk::Vec2 size{std::abs(shape.size.x * s.x), std::abs(shape.size.y * s.y)};
  // The zero tests also protect the divisions by s.x and s.y that follow.
  if (size.x < 0.05f || size.y < 0.05f || s.x == 0 || s.y == 0) return;
  tk::GameObject* dress = wall.CreateChild("Dressing");
  dress->transform().SetLocalScale({1 / s.x, 1 / s.y});  // children draw in world units
  // The strip is 0.14 thick but at most 35% of the wall's height: a wall 0.3 high gets 0.105.
  const float t = std::min(0.14f, size.y * 0.35f);
  // A top edge another wall covers (a side wall under the roof of its room) is left out.
  const tk::Vec2 edgeAt = wall.transform().position() + tk::Vec2{0, size.y / 2 - t / 2};
  bool covered = false;
  // Only the middle point of the strip is tested. A strip covered at one end is still drawn in
  // full, and one covered at its middle is left out in full.
  for (const Box& o : others) covered = covered || o.Distance(edgeAt) <= 0;
  if (!covered) {
    tk::GameObject* top = dress->CreateChild("Top");
    top->transform().SetLocalPosition({0, size.y / 2 - t / 2});
    auto* edge = top->AddComponent<tk::ShapeRenderer>();
    edge->kind = tk::ShapeKind::Box;
    edge->size = {size.x, t};
    edge->fillColor = p.top;
    edge->edgeColor = p.topEdge;
    edge->edgeWidth = 0.03f;
    edge->sortingOrder = shape.sortingOrder + 2;
  }
  // Stones along the long side, inside the wall's face.
  const bool wide = size.x >= size.y;
  const float length = wide ? size.x : size.y, across = wide ? size.y - t : size.x;
  // A length of 3 gives 4 stones, and the count stops at 8. Below 0.7 there are none, so the loop
  // that divides by `stones` does not run.
  const int stones = std::min(8, int(length / 0.7f));
  for (int i = 0; i < stones; ++i) {
    // The length is cut into equal cells with a stone near the middle of each. Length 3 with 4
    // stones has cells of 0.75 and centres at -1.125, -0.375, 0.375 and 1.125, each moved by up to
    // 0.1.
    const float along = -length / 2 + (i + 0.5f) * length / float(stones) + draws.Range(-0.1f, 0.1f);
    // An offset of up to 18% plus a radius of up to 22% of `across` stays under the 50% at which a
    // stone would cross the face's side.
    const float off = draws.Range(-0.18f, 0.18f) * across;
    tk::GameObject* stone = dress->CreateChild("Stone");
    // Wide walls centre the stones in the face below the strip; tall walls move them down by t.
    // The lowest stone of a tall wall still fits: half a cell is at least 0.35, less 0.1 jitter,
    // 0.14 strip and 0.09 radius leaves 0.02.
    stone->transform().SetLocalPosition(wide ? tk::Vec2{along, off - t / 2} : tk::Vec2{off, along - t});
    auto* r = stone->AddComponent<tk::ShapeRenderer>();
    r->kind = tk::ShapeKind::Circle;
    r->radius = std::min(0.09f, across * 0.22f);
    r->fillColor = p.stone;
    r->edgeColor = p.wallEdge;
    r->edgeWidth = 0.015f;
    r->sortingOrder = shape.sortingOrder + 1;
  }
}

// `shape` is written even when the answer is false and may then be null, so test the result before
// using it. Trigger boxes do not count as walls.
bool IsWall(const tk::GameObject& o, const tk::ShapeRenderer*& shape) {
  auto* box = o.GetComponent<tk::BoxCollider2D>();
  shape = o.GetComponent<tk::ShapeRenderer>();
  return box && !box->isTrigger && o.layer == 10 && shape && shape->kind == tk::ShapeKind::Box;
}

}  // namespace

// In C++ the remainder keeps the sign of the left side, hence the second step: -1 gives -1, then
// 4, which is "lava".
const char* GroundDressing::Name(int theme) { return kNames[((theme % kThemes) + kThemes) % kThemes]; }

int GroundDressing::ThemeNamed(const std::string& name) {
  for (int i = 0; i < kThemes; ++i)
    if (name == kNames[i]) return i;
  return -1;
}

// Levels 1 to 5 give 0, 6 to 10 give 1, and level 26 is back at 0. Raising the level to at least 1
// keeps the result from going negative.
int GroundDressing::ThemeOf(int level) { return ((std::max(level, 1) - 1) / 5) % kThemes; }

std::vector<GroundDressing::Detail> GroundDressing::Scatter(const tk::GameObject& map, int theme, int level) {
  const std::vector<Box> keepouts = Keepouts(map);
  // The factor 31 exceeds the number of themes, so neighbouring levels do not share a seed. The
  // theme enters unwrapped: 5 and 0 name the same theme but scatter differently, so pass it in
  // range as Dress does.
  Draws draws(uint32_t(level) * 31u + uint32_t(theme));
  std::vector<Detail> out;
  constexpr int kWanted = 9, kTries = 240;
  constexpr float kRadius = 0.2f, kMargin = 0.08f, kApart = 0.9f;
  // The cap on tries ends the search on a crowded map, which then gets fewer than kWanted details
  // or none.
  for (int i = 0; i < kTries && int(out.size()) < kWanted; ++i) {
    // Braces fix the order of the two draws, x before y; as plain function arguments the order
    // would be up to the compiler and the layout could differ between builds.
    const tk::Vec2 p{draws.Range(kLeft, kRight), draws.Range(kBottom, kTop)};
    bool clear = true;
    for (const Box& b : keepouts) clear = clear && b.Distance(p) > kRadius + kMargin;
    for (const Detail& d : out) clear = clear && (d.position - p).Length() > kApart;
    if (!clear) continue;
    // Kind and flip are drawn only for accepted points, so moving one wall can change all the
    // details after it.
    out.push_back({draws.Below(kDetailKinds), p, kRadius, draws.Below(2) == 1});
  }
  return out;
}

std::unique_ptr<tk::GameObject> GroundDressing::MakeDetail(const Detail& detail, int theme, int index) {
  auto o = std::make_unique<tk::GameObject>("Detail" + std::to_string(index));
  // Scatter finds positions in world space and this sets a local one, so the two agree when the
  // parent's frame matches the world's.
  o->transform().SetLocalPosition(detail.position);
  if (detail.flip) o->transform().SetLocalScale({-1, 1});
  DrawDetail(*o, ((theme % kThemes) + kThemes) % kThemes, detail.kind);
  return o;
}

void GroundDressing::Dress(tk::GameObject& map, int theme, int level) {
  theme = ((theme % kThemes) + kThemes) % kThemes;
  const Palette& p = kPalettes[theme];
  // The seed leaves out the theme, so a level's stones lie in the same places whichever theme it
  // wears.
  Draws draws(uint32_t(level) * 17u + 7u);
  tk::GameObject* authored = nullptr;
  for (auto& child : map.children()) {
    if (child->name == "Details") authored = child.get();
    auto* ground = child->GetComponent<tk::ShapeRenderer>();
    if (child->name == "Ground" && ground) {
      ground->fillColor = p.field;
      ground->edgeColor = p.fieldEdge;
    }
  }
  std::vector<tk::GameObject*> walls;
  for (tk::BoxCollider2D* b : map.GetComponentsInChildren<tk::BoxCollider2D>(true)) {
    const tk::ShapeRenderer* shape = nullptr;
    // The "Dressing" child marks a wall as done. Without this test a second call would stack
    // another strip and more stones on it.
    if (IsWall(*b->gameObject(), shape) && !b->gameObject()->Find("Dressing")) walls.push_back(b->gameObject());
  }
  std::vector<Box> boxes;
  for (tk::GameObject* w : walls) {
    auto* b = w->GetComponent<tk::BoxCollider2D>();
    boxes.push_back(BoundsOf(w->transform().WorldMatrix(), b->offset - b->size * 0.5f, b->offset + b->size * 0.5f));
  }
  for (size_t i = 0; i < walls.size(); ++i) {
    // The wall's own box is taken out because it contains the wall's own strip, which would
    // otherwise always count as covered.
    std::vector<Box> others = boxes;
    others.erase(others.begin() + long(i));
    DressWall(*walls[i], *walls[i]->GetComponent<tk::ShapeRenderer>(), p, draws, others);
  }
  if (authored) return;  // the level's own details (or a map dressed before)
  // Dressing the walls added shape renderers but no colliders, so the keepouts here equal those of
  // the undressed map and a caller scattering on that gets the same details.
  const std::vector<Detail> details = Scatter(map, theme, level);
  tk::GameObject* holder = map.CreateChild("Details");
  for (size_t i = 0; i < details.size(); ++i) holder->AdoptChild(MakeDetail(details[i], theme, int(i)));
}
