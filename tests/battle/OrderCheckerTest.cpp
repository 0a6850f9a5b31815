// Scenery in the figures' depth order: the renderers of an OrderChecker follow its height, at once
// when switched on and every 0.5 s after (or once only), with the floor, the offset and the
// sprite / mesh / text steps as authored.
#include <gtest/gtest.h>

#include <memory>

#include "battle/OrderChecker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace {
// A piece of scenery with two sprites, a mesh and a text on child objects. The raw pointers borrow
// from the scene, which owns the piece once Make has handed it over, so they go stale when the
// piece is destroyed.
struct Scenery : ::testing::Test {
  tk::Scene scene;
  tk::GameObject* piece = nullptr;
  OrderChecker* checker = nullptr;
  tk::SpriteRenderer *a = nullptr, *b = nullptr;
  tk::ShapeRenderer* mesh = nullptr;
  tk::TextMesh* text = nullptr;
  void Make(float y, bool once, bool same, bool followHeight, int addiction) {
    scene.MakeCurrent();
    auto root = std::make_unique<tk::GameObject>("Rock");
    // The root stays switched off while its parts and settings are put together, so the checker
    // first runs with its lists and flags filled in.
    root->SetActive(false);
    root->transform().SetPosition({0, y});
    a = root->CreateChild("A")->AddComponent<tk::SpriteRenderer>();
    b = root->CreateChild("B")->AddComponent<tk::SpriteRenderer>();
    mesh = root->CreateChild("M")->AddComponent<tk::ShapeRenderer>();
    text = root->CreateChild("T")->AddComponent<tk::TextMesh>();
    checker = root->AddComponent<OrderChecker>();
    checker->srs = {tk::Ref<tk::SpriteRenderer>(a), tk::Ref<tk::SpriteRenderer>(b)};
    checker->mrs = {tk::Ref<tk::Renderer>(mesh)};
    checker->texts = {tk::Ref<tk::TextMesh>(text)};
    checker->checkOnce = once, checker->sameOrder = same, checker->isFollowHeight = followHeight;
    checker->addiction = addiction;
    piece = scene.Adopt(std::move(root));
    piece->SetActive(true);
    scene.Tick(1 / 60.f);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1 / 60.f);
  }
};
}  // namespace

TEST_F(Scenery, RenderersTakeTheOrderOfTheirHeight) {
  // GetOrder(-0.5) = 44, GetOrder(1.3) = 31; a floor of trunc(y) + 3 adds 100 a floor.
  struct Case { float y; bool same, follow; int addiction; int sprite0, sprite1, mesh0, text0; };
  // Row four traced: y = 1.3 gives trunc(1.3) + 3 = 4 floors, so 400 + 31 = 431 for the first
  // sprite and the mesh. The second sprite goes one below and the text one above. In row two the
  // sameOrder flag puts both sprites on 44, yet the text keeps its step to 45.
  const Case cases[] = {
      {-0.5f, false, false, 0, 44, 43, 44, 45},
      {-0.5f, true, false, 0, 44, 44, 44, 45},
      {-0.5f, false, false, 10, 54, 53, 54, 55},
      {1.3f, false, true, 0, 431, 430, 431, 432},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    Make(c.y, false, c.same, c.follow, c.addiction);
    EXPECT_EQ(a->sortingOrder, c.sprite0);
    EXPECT_EQ(b->sortingOrder, c.sprite1);
    EXPECT_EQ(mesh->sortingOrder, c.mesh0);
    EXPECT_EQ(text->sortingOrder, c.text0);
    scene.MarkForDestroy(piece);
    // The mark alone is not enough: a frame runs so that the old piece is gone before Make builds
    // the next one.
    Frames(1);
  }
}

TEST_F(Scenery, TheOrderFollowsAMoveWithinHalfASecondUnlessCheckedOnce) {
  for (bool once : {false, true}) {
    SCOPED_TRACE(once ? "once" : "every 0.5 s");
    Make(-0.5f, once, false, false, 0);
    ASSERT_EQ(a->sortingOrder, 44);
    piece->transform().SetPosition({0, 1.3f});
    // Ten frames are about 0.17 s, short of the next check; the 25 that follow bring the total to
    // about 0.58 s, just past it.
    Frames(10);
    EXPECT_EQ(a->sortingOrder, 44) << "not before the next check";
    Frames(25);
    EXPECT_EQ(a->sortingOrder, once ? 44 : 31);
    scene.MarkForDestroy(piece);
    Frames(1);
  }
}
