// A tuft of level dressing; see Grass.h.
#include "mechanics/castles/Grass.h"

#include "battle/OrderHandler.h"
#include "mechanics/castles/Dirt.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"

TK_REGISTER_COMPONENT(Grass) {
  t.Field("colors", &Grass::colors).Field("overrideColor", &Grass::overrideColor);
  t.Field("radius", &Grass::radius).Field("floor", &Grass::floor);
}

void Grass::Start() { StartSequence(DoSetUp()); }

// One random flip is shared by all the sprites, so a tuft made of several parts mirrors as a
// whole.
tk::Sequence Grass::DoSetUp() {
  co_await tk::NextFrame();
  co_await tk::NextFrame();
  tk::Random& r = tk::Random::Global();
  auto sprites = gameObject()->GetComponentsInChildren<tk::SpriteRenderer>();
  const bool flip = r.Range(0.0f, 1.0f) > 0.5f;
  // An overridden tuft keeps its place and its sorting order.
  if (overrideColor != -1) {
    for (auto* sr : sprites) {
      if (!colors.empty()) sr->SetColor(colors[0]);
      sr->flipX = flip;
    }
    co_return;
  }
  const tk::Color tint = Dirt::ThemeColor(*this, colors);
  for (auto* sr : sprites) sr->SetColor(tint), sr->flipX = flip;
  bool placed = false;
  for (int i = 0; i < 10 && !placed; ++i) {
    const tk::Vec2 p{r.Range(-4.0f, 4.0f), r.Range(-6.0f, 5.0f)};
    // An overlapping collider uses up one of the ten tries; the tuft moves only once a free spot
    // is found.
    if (tk::Physics2D::OverlapCircle(p, radius)) continue;
    transform().SetPosition(p);
    placed = true;
  }
  if (!placed) {
    gameObject()->SetActive(false);
    co_return;
  }
  // Worked out after the move because it depends on the new height. Floor 2 adds 120 to the
  // height's order, and each sprite keeps its own offset.
  const int add = floor * 60 + OrderHandler::GetOrder(transform().position().y);
  for (auto* sr : sprites) sr->SetSortingOrder(sr->sortingOrder + add);
}
