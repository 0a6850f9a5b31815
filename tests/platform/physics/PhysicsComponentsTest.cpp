// Colliders and bodies as components in a running scene: contacts reach both objects' components
// after the step, queries answer with colliders.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
// Writes down each contact callback with the other object's name, so a test can check that both
// sides were told, in what order and how often.
class ContactLog : public tk::Component {
  TK_COMPONENT(ContactLog, tk::Component)
 public:
  std::vector<std::string> events;
  void OnTriggerEnter2D(tk::Collider2D* o) override { events.push_back("enter:" + o->gameObject()->name); }
  void OnTriggerExit2D(tk::Collider2D* o) override { events.push_back("exit:" + o->gameObject()->name); }
  void OnCollisionEnter2D(const tk::Collision2D& c) override { events.push_back("hit:" + c.gameObject->name); }
};
TK_REGISTER_COMPONENT(ContactLog) {}

struct PhysicsScene : ::testing::Test {
  tk::Scene scene;
  // Built from scene, so it must be declared after it; members are destroyed in reverse, so the
  // scene also outlives it.
  tk::PhysicsSystem physics{scene};
  void SetUp() override { scene.MakeCurrent(); }
  tk::GameObject* Circle(const char* name, tk::Vec2 at, bool trigger, int layer = 0) {
    auto* o = scene.CreateObject(name);
    o->layer = layer;
    o->transform().SetLocalPosition(at);
    o->AddComponent<ContactLog>();
    auto* c = o->AddComponent<tk::CircleCollider2D>();
    c->radius = 0.25f;
    c->SetTrigger(trigger);
    // radius is a plain field, so writing it runs no code; Refresh then brings the shape up to
    // date with it.
    c->Refresh();
    return o;
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.Tick(0.02f);
  }
};
}  // namespace

TEST_F(PhysicsScene, TriggerEnterAndExitReachBothObjects) {
  auto* hero = Circle("Hero", {0, 0}, false);
  auto* rb = hero->AddComponent<tk::Rigidbody2D>();
  rb->SetBodyType(tk::RigidbodyType2D::Kinematic);
  auto* zone = Circle("Zone", {2, 0}, true);
  Step();
  EXPECT_TRUE(hero->GetComponent<ContactLog>()->events.empty());

  // 1.8 leaves 0.2 between the centres, less than the two radii of 0.25 together, so the circles
  // overlap.
  hero->transform().SetPosition({1.8f, 0});  // moved by code: the body follows before the next step
  Step();
  EXPECT_EQ(hero->GetComponent<ContactLog>()->events, std::vector<std::string>{"enter:Zone"});
  EXPECT_EQ(zone->GetComponent<ContactLog>()->events, std::vector<std::string>{"enter:Hero"});

  rb->MovePosition({-1, 0});
  Step(2);
  EXPECT_EQ(hero->transform().position().x, -1);
  EXPECT_EQ(hero->GetComponent<ContactLog>()->events.back(), "exit:Zone");
  EXPECT_EQ(zone->GetComponent<ContactLog>()->events.back(), "exit:Hero");

  // Disabling a collider in contact ends the contact for both sides.
  hero->transform().SetPosition({2, 0});
  Step();
  // Nothing moves here: the circles share a centre, so the exit can come from the disabling alone.
  zone->GetComponent<tk::CircleCollider2D>()->SetEnabled(false);
  Step();
  EXPECT_EQ(hero->GetComponent<ContactLog>()->events.back(), "exit:Zone");
}

TEST_F(PhysicsScene, DynamicBodiesCollideAndMove) {
  auto* ball = Circle("Ball", {0, 0}, false);
  auto* rb = ball->AddComponent<tk::Rigidbody2D>();
  auto* wall = scene.CreateObject("Wall");
  wall->transform().SetLocalPosition({1, 0});
  wall->AddComponent<ContactLog>();
  // No Rigidbody2D on the wall, so it stays put. The box is 0.2 wide, so its near face is at x =
  // 0.9 and a ball of radius 0.25 meets it with its centre near 0.65.
  wall->AddComponent<tk::BoxCollider2D>()->size = {0.2f, 2};
  wall->GetComponent<tk::BoxCollider2D>()->Refresh();
  rb->SetVelocity({3, 0});
  // Unhindered, the ball would cover 30 * 0.02 * 3 = 1.8 units, well past the wall.
  Step(30);
  EXPECT_EQ(ball->GetComponent<ContactLog>()->events.front(), "hit:Wall");
  EXPECT_EQ(wall->GetComponent<ContactLog>()->events.front(), "hit:Ball");
  EXPECT_LT(ball->transform().position().x, 0.9f) << "the wall stopped the ball";
  EXPECT_GT(ball->transform().position().x, 0.3f) << "the ball moved";
}

// A change of kind rebuilds the body in its own slot and moves the colliders straight onto it:
// no static body of a collider's own is built and dropped on the way, the trigger it stands in
// is left and entered again once, and the new kind takes effect.
TEST_F(PhysicsScene, KindChangeMovesCollidersStraightOntoTheRebuiltBody) {
  auto* hero = Circle("Hero", {0, 0}, false);
  auto* rb = hero->AddComponent<tk::Rigidbody2D>();
  // Keeps gravity from moving the hero out of the zone while it is Dynamic.
  rb->gravityScale = 0;
  rb->SetBodyType(tk::RigidbodyType2D::Kinematic);
  auto* zone = Circle("Zone", {0.2f, 0}, true);
  Step();
  ASSERT_EQ(zone->GetComponent<ContactLog>()->events, std::vector<std::string>{"enter:Hero"});
  auto* collider = hero->GetComponent<tk::CircleCollider2D>();
  tk::PhysicsWorld& world = physics.world();
  const size_t bodies = world.BodyCount();
  for (auto kind : {tk::RigidbodyType2D::Dynamic, tk::RigidbodyType2D::Kinematic, tk::RigidbodyType2D::Dynamic}) {
    const tk::BodyId before = rb->body();
    rb->SetBodyType(kind);
    EXPECT_EQ(rb->body().index, before.index) << "rebuilt in its own slot";
    // The new generation makes ids saved before the switch stale, so callers must read body()
    // again rather than keep one.
    EXPECT_NE(rb->body().generation, before.generation);
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    EXPECT_EQ(world.GetShapeBody(collider->shape()), rb->body());
    EXPECT_EQ(world.BodyCount(), bodies);
    EXPECT_EQ(world.GetKind(rb->body()),
              kind == tk::RigidbodyType2D::Dynamic ? tk::BodyKind::Dynamic : tk::BodyKind::Kinematic);
  }
  Step();
  EXPECT_EQ(zone->GetComponent<ContactLog>()->events.back(), "enter:Hero") << "still inside after the switches";
  rb->SetVelocity({5, 0});
  // Undamped, 10 * 0.02 * 5 gives 1 unit; the bound of 0.5 leaves room for damping.
  Step(10);
  EXPECT_GT(hero->transform().position().x, 0.5f) << "the dynamic body moves by its velocity";
}

TEST_F(PhysicsScene, QueriesHonourMasksAndCanSkipTriggers) {
  // A reference to layer names shared beyond this test, so the names set here are cleared again at
  // the end.
  auto& layers = tk::Physics2D::Layers();
  ASSERT_TRUE(layers.SetName(8, "QHero"));
  ASSERT_TRUE(layers.SetName(9, "QPin"));
  tk::Scene other;
  tk::PhysicsSystem sys(other);  // a system made after the names were set knows them
  // Physics2D's calls take no scene, so other has to be current for them to answer from it and not
  // from the fixture's scene.
  other.MakeCurrent();
  auto make = [&](const char* n, tk::Vec2 at, bool trigger, int layer) {
    auto* o = other.CreateObject(n);
    o->layer = layer;
    o->transform().SetLocalPosition(at);
    auto* c = o->AddComponent<tk::CircleCollider2D>();
    c->radius = 0.3f;
    c->SetTrigger(trigger);
    c->Refresh();
    return o;
  };
  // The small query circle at the origin touches all three, so differing answers come from the
  // mask and the trigger flag alone.
  make("Solid", {0, 0}, false, 8);
  make("Sensor", {0.2f, 0}, true, 8);
  make("Pin", {-0.2f, 0}, false, 9);
  auto names = [](const std::vector<tk::Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject()->name);
    // Sorted so the comparisons don't rest on the order in which a query finds colliders.
    std::sort(out.begin(), out.end());
    return out;
  };
  const uint32_t hero = tk::Physics2D::Mask({"QHero"});
  EXPECT_EQ(names(tk::Physics2D::OverlapCircleAll({0, 0}, 0.1f, hero, true)), (std::vector<std::string>{"Sensor", "Solid"}));
  EXPECT_EQ(names(tk::Physics2D::OverlapCircleAll({0, 0}, 0.1f, hero, false)), (std::vector<std::string>{"Solid"}));
  EXPECT_EQ(names(tk::Physics2D::OverlapCircleAll({0, 0}, 0.1f)), (std::vector<std::string>{"Pin", "Sensor", "Solid"}));

  // Pin's edge at x = -0.5 is nearer, but its layer is outside the mask, so the ray goes on to
  // Solid's edge at 0 - 0.3.
  auto hit = tk::Physics2D::Raycast({-3, 0}, {1, 0}, 10, hero, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject()->name, "Solid");
  EXPECT_NEAR(hit->point.x, -0.3f, 1e-3f);
  // From the right, Sensor's edge at 0.5 comes before Solid's at 0.3.
  auto any = tk::Physics2D::Raycast({3, 0}, {-1, 0}, 10, tk::PhysicsLayers::kAll, true);
  ASSERT_TRUE(any);
  EXPECT_EQ(any->collider->gameObject()->name, "Sensor");
  layers.SetName(8, "");
  layers.SetName(9, "");
}
