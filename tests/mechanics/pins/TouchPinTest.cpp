// Pins in a running physics scene: which releases pull a pin and which only wiggle it, the slide
// out with the input gate and the grid refresh, and a pin that jams on another pin.
#include <gtest/gtest.h>

#include "battle/GroupManager.h"
#include "mechanics/pins/Pin.h"
#include "mechanics/pins/TouchPin.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/battle/TestLevel.h"

namespace {
// Fixture that runs pins in a live scene with physics and a GroupManager, whose canDrag is the
// input gate the tests read. Time passes only through Frames, so each check sits at a known frame.
struct PinScene : ::testing::Test {
  TestLevel level;  // first: it outlives the scene
  tk::Scene scene;
  // Built from the scene, so it has to be declared after it; members are destroyed in reverse
  // order, which takes the physics down first.
  tk::PhysicsSystem physics{scene};
  GroupManager* gm = nullptr;

  void SetUp() override {
    scene.MakeCurrent();
    level.Open(scene);
    gm = scene.CreateObject("Groups")->AddComponent<GroupManager>();
  }

  // A pin at `at` turned by `rotation` degrees: its body slides 3 units along its up direction.
  TouchPin* MakePin(const char* name, tk::Vec2 at, float rotation) {
    // The root stays put and carries the touch area and both end points; only the body under it
    // slides, taking the sensor and the visual along. Since from and to are children of the root,
    // the way out turns with it: at 90 degrees local (0, 3) lies 3 units to the left.
    auto* root = scene.CreateObject(name);
    root->transform().SetLocalPosition(at);
    root->transform().SetLocalRotation(rotation);
    auto* touch = root->AddComponent<tk::BoxCollider2D>();
    touch->size = {0.5f, 1.6f};
    touch->SetTrigger(true);
    auto* body = scene.CreateObject("Body", root);
    body->tag = "Pin";
    auto* rb = body->AddComponent<tk::Rigidbody2D>();
    rb->SetBodyType(tk::RigidbodyType2D::Kinematic);
    auto* bodyBox = body->AddComponent<tk::BoxCollider2D>();
    bodyBox->size = {0.2f, 1.6f};
    auto* sensorObj = scene.CreateObject("Sensor", body);
    auto* sensorBox = sensorObj->AddComponent<tk::BoxCollider2D>();
    // Slightly larger than the body box, so the sensor reaches 0.01 past it on every side.
    sensorBox->size = {0.22f, 1.62f};
    sensorBox->SetTrigger(true);
    auto* visual = scene.CreateObject("Visual", body);
    auto* from = scene.CreateObject("From", root);
    auto* to = scene.CreateObject("To", root);
    to->transform().SetLocalPosition({0, 3});
    auto* tp = root->AddComponent<TouchPin>();
    auto* pin = sensorObj->AddComponent<Pin>();
    pin->touchPin = tp;
    pin->parent = bodyBox;
    tp->box = rb;
    tp->from = from;
    tp->to = to;
    tp->pin = pin;
    tp->pinTransform = visual;
    return tp;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1 / 60.f);
  }
  // Reads the sliding body, because the root's position does not change during a pull.
  static tk::Vec2 BodyPos(TouchPin* p) { return p->box->transform().position(); }
};
}  // namespace

TEST_F(PinScene, ReleasesPullAlongTheUpDirectionOrOnATapAndWiggleOtherwise) {
  struct Case {
    const char* what;
    float rotation;
    tk::Vec2 release;  // offset from the touch-down
    bool pulls;
  };
  // Length and direction both count: 0.3 against the pull is still a tap, while 0.5 the same way
  // is a failed drag. Turned by 90 degrees, up is (-1, 0), so (-0.5, 0.1) lies mostly along the
  // pull and (0, 0.5) is square to it.
  const Case cases[] = {
      {"tap against the direction", 0, {0, -0.3f}, true},
      {"0.5 along the pull", 0, {0, 0.5f}, true},
      {"0.5 straight against", 0, {0, -0.5f}, false},
      {"0.5 at a right angle", 0, {0.5f, 0}, false},
      {"0.5 along a turned pin", 90, {-0.5f, 0.1f}, true},
      {"0.5 up on a turned pin", 90, {0, 0.5f}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case that pulls leaves the gate closed, and its pin is destroyed before it can finish, so
    // each case opens the gate itself.
    gm->canDrag = true;
    TouchPin* p = MakePin(("P" + std::to_string(n++)).c_str(), {0, 0}, c.rotation);
    Frames(1);
    const tk::Vec2 down{0.1f, 0.2f};
    p->TouchDown(down);
    EXPECT_TRUE(p->isHolding);
    Frames(3);
    EXPECT_NE(p->pinTransform->transform().localScale().x, 1.f) << "held pins pulse";
    p->TouchUp(down + c.release);
    EXPECT_FALSE(p->isHolding);
    EXPECT_EQ(p->pinTransform->transform().localScale().x, 1.f);
    EXPECT_EQ(p->isMoving, c.pulls);
    EXPECT_EQ(p->pin->canDetect, c.pulls);
    EXPECT_EQ(gm->canDrag, !c.pulls) << "a pull closes input";
    if (!c.pulls) {
      // 5 frames fall inside the wiggle; 40 more make 0.75 s in all, by when the rotation must be
      // exactly 0 again.
      Frames(5);
      EXPECT_NE(p->pinTransform->transform().localRotation(), 0.f) << "a failed pull wiggles";
      Frames(40);
      EXPECT_EQ(p->pinTransform->transform().localRotation(), 0.f);
      EXPECT_FALSE(p->isDone);
    }
    tk::Component::Destroy(p->gameObject());
    Frames(1);
  }
}

TEST_F(PinScene, APulledPinSlidesOutHidesAndRefreshesThePaths) {
  TouchPin* p = MakePin("Pin", {0, 0}, 0);
  TouchPin* other = MakePin("Other", {2, 0}, 0);
  Frames(1);  // the registry empties its events when it starts
  int refreshes = 0;
  tk::Connection counted = gm->onRefreshPath.Connect([&] { ++refreshes; });
  p->TouchDown({0, 0});
  p->TouchUp({0, 0});
  Frames(2);
  EXPECT_GT(BodyPos(p).y, 0.1f);
  other->TouchDown({2, 0});
  EXPECT_FALSE(other->isHolding) << "a second pin takes no touch while one slides";
  EXPECT_EQ(refreshes, 0);
  Frames(120);
  EXPECT_TRUE(p->IsPassed());
  EXPECT_TRUE(p->isMoving) << "an out pin stays moving";
  EXPECT_FALSE(p->box->gameObject()->activeSelf());
  // The touch area sits on the root, outside the hidden body, so it has to be switched off
  // separately.
  EXPECT_FALSE(p->GetComponent<tk::BoxCollider2D>()->enabled());
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(gm->canDrag) << "with nobody walking the registry reopens input";
  p->TouchDown({0, 0});
  EXPECT_FALSE(p->isHolding) << "an out pin never takes input again";
}

TEST_F(PinScene, APinThatMeetsAnotherJamsReopensInputAndReturnsToRest) {
  TouchPin* p = MakePin("Pin", {0, 0}, 0);
  // Lying across the first pin's way out, 1.9 above it.
  MakePin("Blocker", {0, 1.9f}, 90);
  // The blocker's body spans y 1.8 to 2.0 and the pin's top starts at 0.8, so they meet after
  // about 1 of the 3 units.
  Frames(2);
  p->TouchDown({0, 0});
  p->TouchUp({0, 0.6f});
  ASSERT_FALSE(gm->canDrag);
  bool jammed = false, reopened = false;
  for (int i = 0; i < 60 && !jammed; ++i) {
    Frames(1);
    jammed = p->isJam;
    // Keeps the gate's state from the very frame of the jam, as the loop ends there.
    reopened = gm->canDrag;
  }
  ASSERT_TRUE(jammed);
  Frames(2);
  EXPECT_TRUE(gm->canDrag || reopened) << "a jam reopens input at once";
  EXPECT_LT(BodyPos(p).y, 1.5f) << "stopped at the blocker";
  Frames(120);
  EXPECT_FALSE(p->isJam);
  EXPECT_FALSE(p->isMoving);
  EXPECT_FALSE(p->pin->canDetect);
  EXPECT_FALSE(p->IsPassed());
  EXPECT_NEAR(BodyPos(p).y, 0.f, 1e-4f);
  p->TouchDown({0, 0});
  EXPECT_TRUE(p->isHolding) << "back at rest it can be pulled again";
}
