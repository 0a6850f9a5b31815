// Ropes in a running physics scene: a rope end picked up, dragged and dropped. A rope with a wall
// across it turns red and its drop puts the end back; a drop on a free anchor with the rope clear
// hooks it there, fires the anchor's event and re-plans the crowds; every other drop returns the
// end. Also the tints by registration order and the anchors' glow under the finger.
#include <gtest/gtest.h>

#include "battle/GroupManager.h"
#include "mechanics/connect/ConnectNode.h"
#include "mechanics/connect/Liner.h"
#include "mechanics/connect/LinerManager.h"
#include "mechanics/connect/TopHook.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/battle/TestLevel.h"

namespace {
// Anchors A (-1, 0) and B (1, 0) hold the rope; C (1, -1.5) is free and clear of A; D (-1, 2) is
// free but behind a wall from B; E (-1, -1.5) is free and clear of B.
struct RopeScene : ::testing::Test {
  TestLevel level;  // first: it outlives the scene
  tk::Scene scene;
  tk::PhysicsSystem physics{scene};
  GroupManager* gm = nullptr;
  ConnectNode *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
  Liner* rope = nullptr;
  int refreshes = 0;
  tk::Connection refreshes_;

  void SetUp() override {
    scene.MakeCurrent();
    level.Open(scene);
    gm = scene.CreateObject("Groups")->AddComponent<GroupManager>();
    a = MakeAnchor("A", {-1, 0});
    b = MakeAnchor("B", {1, 0});
    c = MakeAnchor("C", {1, -1.5f});
    d = MakeAnchor("D", {-1, 2});
    e = MakeAnchor("E", {-1, -1.5f});
    auto* wall = scene.CreateObject("Wall");
    wall->layer = 10;
    wall->transform().SetLocalPosition({0, 1});
    wall->AddComponent<tk::BoxCollider2D>()->size = {0.6f, 0.6f};
    LinerManager::GetInstance().Clear();
    rope = MakeRope("Rope", a, b);
    Frames(2);
    refreshes_ = gm->onRefreshPath.Connect([this] { ++refreshes; });
  }
  void TearDown() override { refreshes_.Disconnect(); }

  ConnectNode* MakeAnchor(const char* name, tk::Vec2 at) {
    auto* o = scene.CreateObject(name);
    o->layer = 12;
    o->tag = "Node";
    o->transform().SetLocalPosition(at);
    auto* col = o->AddComponent<tk::CircleCollider2D>();
    col->radius = 0.3f;
    col->SetTrigger(true);
    auto* node = o->AddComponent<ConnectNode>();
    node->headSprites = {"free", "taken", "in-use", "can-attach"};
    node->headSR = o->AddComponent<tk::SpriteRenderer>();
    node->lightSR = scene.CreateObject("Light", o)->AddComponent<tk::SpriteRenderer>();
    return node;
  }
  Liner* MakeRope(const char* name, ConnectNode* from, ConnectNode* to) {
    auto* o = scene.CreateObject(name);
    o->SetActive(false);  // wakes once its fields are set
    o->layer = 11;
    auto* liner = o->AddComponent<Liner>();
    liner->lr = o->AddComponent<tk::LineRenderer>();
    liner->ec2d = o->AddComponent<tk::EdgeCollider2D>();
    liner->ec2d->points = {{0, 0}, {0.1f, 0}};
    liner->ropeMaterials = {tk::Color::White(), tk::Color::Black(), tk::Color::Clear()};
    liner->nodes = {from, to};
    for (int id = 0; id < 2; ++id) {
      auto* end = scene.CreateObject(id ? "HookB" : "HookA", o);
      auto* hook = end->AddComponent<TopHook>();
      hook->id = id;
      liner->hooks.emplace_back(hook);
    }
    o->SetActive(true);
    return liner;
  }
  TopHook* EndOn(ConnectNode* node) {
    for (auto& h : rope->hooks)
      if (h->connectNode.get() == node) return h.get();
    return nullptr;
  }
  // Picks the end up, drags it to `to` for `seconds` (in steps of 0.1 s) and lets go.
  void DragAndDrop(TopHook* hook, tk::Vec2 to, float seconds = 0.4f) {
    hook->TouchDown();
    for (float t = 0; t < seconds; t += 0.1f) hook->Drag(to, 0.1f);
    hook->TouchUp();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1 / 60.f);
  }
};

}  // namespace

TEST_F(RopeScene, ABlockedRopeTurnsRedAndItsDropPutsTheEndBack) {
  int hooked = 0;
  d->hookCallBack.AddListener([&] { ++hooked; });
  TopHook* end = EndOn(a);  // B stays: the rope from B to D crosses the wall
  end->TouchDown();
  EXPECT_FALSE(a->isInUse) << "picking an end up frees its anchor";
  end->Drag(d->pos, 0.1f);
  EXPECT_FALSE(rope->IsRed()) << "the first check comes after 0.15 s";
  end->Drag(d->pos, 0.1f);
  EXPECT_TRUE(rope->IsRed()) << "within 0.3 s the wall across the rope shows";
  EXPECT_EQ(rope->lr->startColor, rope->redGradient[0]);
  EXPECT_TRUE(d->isChecking) << "the anchor under the finger glows";
  end->TouchUp();
  EXPECT_EQ(end->connectNode.get(), a);
  EXPECT_TRUE(a->isInUse);
  EXPECT_FALSE(d->isInUse);
  EXPECT_EQ(end->transform().position(), a->pos);
  EXPECT_EQ(rope->points[size_t(end->id)], a->pos);
  EXPECT_FALSE(rope->IsRed()) << "a drop takes the rope's own colours back";
  EXPECT_EQ(rope->lr->startColor, rope->defaultGradient[0]);
  EXPECT_FALSE(d->isChecking);
  EXPECT_EQ(hooked, 0);
  EXPECT_EQ(refreshes, 0) << "a returned end re-plans nothing";
}

TEST_F(RopeScene, AGoodDropFiresTheAnchorsEventAndReplansEveryGroup) {
  int hookedC = 0;
  c->hookCallBack.AddListener([&] { ++hookedC; });
  TopHook* end = EndOn(a);
  // Dropped within 0.5 of C: the end snaps onto the anchor itself.
  DragAndDrop(end, c->pos + tk::Vec2{0.3f, 0.2f});
  EXPECT_EQ(end->connectNode.get(), c);
  EXPECT_TRUE(c->isInUse);
  EXPECT_FALSE(a->isInUse);
  EXPECT_EQ(end->defaultPos, c->pos);
  EXPECT_EQ(rope->points[size_t(end->id)], c->pos);
  EXPECT_EQ(hookedC, 1);
  EXPECT_EQ(refreshes, 1);
  // The rope's edge now runs from B to C: a ray across it meets it.
  auto hit = tk::Physics2D::Raycast({0, -0.75f}, {1, 0}, 2, 1u << 11);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, rope->ec2d.get());
}

TEST_F(RopeScene, EveryOtherDropPutsTheEndBackWhereItWas) {
  struct Case {
    const char* what;
    ConnectNode* from;          // the anchor of the end picked up
    tk::Vec2 to;                // where it is dropped
    ConnectNode* endsOn;        // the anchor it rests on after the drop
    int events;                 // events fired by that anchor
  };
  const Case cases[] = {
      {"on the anchor that holds the other end", a, b->pos, a, 0},
      {"on open ground", a, {0, -3}, a, 0},
      {"back on its own anchor: hooked there again", a, a->pos, a, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    int events = 0;
    const int token = k.endsOn->hookCallBack.AddListener([&] { ++events; });
    TopHook* end = EndOn(k.from);
    ASSERT_NE(end, nullptr);
    DragAndDrop(end, k.to);
    EXPECT_EQ(end->connectNode.get(), k.endsOn);
    EXPECT_TRUE(k.endsOn->isInUse);
    EXPECT_TRUE(b->isInUse);
    EXPECT_EQ(end->transform().position(), k.endsOn->pos);
    EXPECT_EQ(events, k.events);
    EXPECT_EQ(refreshes, k.events);
    k.endsOn->hookCallBack.RemoveListener(token);
    refreshes = 0;
  }
}

TEST_F(RopeScene, AnEndIsPickedUpOnlyWhileTheCrowdsLetPiecesBeDragged) {
  gm->canDrag = false;
  TopHook* end = EndOn(a);
  end->TouchDown();
  EXPECT_FALSE(end->isDown);
  EXPECT_TRUE(a->isInUse);
  gm->canDrag = true;
  end->TouchDown();
  EXPECT_TRUE(end->isDown);
  end->TouchUp();
}

TEST_F(RopeScene, AnAnchorUnderTheFingerShowsWhetherItIsFree) {
  TopHook* end = EndOn(a);
  end->TouchDown();
  end->Drag(e->pos, 0.01f);
  EXPECT_TRUE(e->isChecking);
  EXPECT_EQ(e->headSR->sprite, "can-attach");
  EXPECT_EQ(e->c, e->canAttachColor);
  end->Drag(b->pos, 0.01f);
  EXPECT_FALSE(e->isChecking) << "the anchor left behind stops glowing";
  EXPECT_EQ(e->headSR->sprite, "free");
  EXPECT_TRUE(b->isChecking);
  EXPECT_EQ(b->headSR->sprite, "in-use");
  EXPECT_EQ(b->c, b->inUseColor);
  Frames(1);  // the glow pulses while the finger stays (Update would also drop the end: no pointer is held)
  EXPECT_GT(b->lightSR->color.a, 0.f);
  EXPECT_FALSE(b->isChecking) << "the release (no pointer held) ends the drag and the glow";
  const float glow = b->lightSR->color.a;
  Frames(10);
  EXPECT_LT(b->lightSR->color.a, glow) << "then it fades";
}

TEST_F(RopeScene, RopesTakeTheirTintsInTheOrderTheyRegistered) {
  // After the clear in SetUp the first rope took tint 0; with three tints the fourth takes 0 again.
  EXPECT_EQ(rope->lr->color, tk::Color::White());
  Liner* second = MakeRope("Second", c, d);
  Liner* third = MakeRope("Third", e, MakeAnchor("F", {2, -2}));
  Liner* fourth = MakeRope("Fourth", MakeAnchor("G", {-2, -3}), MakeAnchor("H", {2, -3}));
  Frames(2);
  EXPECT_EQ(second->lr->color, tk::Color::Black());
  EXPECT_EQ(third->lr->color, tk::Color::Clear());
  EXPECT_EQ(fourth->lr->color, tk::Color::White());
  EXPECT_EQ(LinerManager::GetInstance().liners.size(), 4u);
}

TEST_F(RopeScene, ARopeWithoutBothEndsOnFreeAnchorsIsLeftOut) {
  Liner* shared = MakeRope("Shared", b, c);  // B already holds the first rope's end
  Liner* loose = MakeRope("Loose", e, nullptr);
  Frames(2);
  EXPECT_FALSE(shared->gameObject()->activeSelf());
  EXPECT_FALSE(loose->gameObject()->activeSelf());
  EXPECT_FALSE(c->isInUse);
  EXPECT_TRUE(rope->gameObject()->activeSelf());
}
