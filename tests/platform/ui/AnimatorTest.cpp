// The Animator on a manual clock: transitions on triggers and flags, tweens, the finish
// notification and call, re-enabling, and refused authoring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Animator.h"

namespace {

// Counts calls of the operation an authored state names in onFinish.
class FinishProbe : public tk::Component {
  TK_COMPONENT(FinishProbe, tk::Component)
 public:
  int calls = 0;
  void Arrived() { ++calls; }
};
// The names used in kDoor resolve through this registration: "FinishProbe" as a component type and
// "Arrived" as the operation in onFinish. Renaming either here means changing that text too.
TK_REGISTER_COMPONENT(FinishProbe) { t.Op("Arrived", &FinishProbe::Arrived); }

// Open runs two tweens, the second delayed to begin halfway through, then calls Arrived and moves
// on to Opened by itself. The two transitions without "from" apply in whatever state the animator
// is in. "flagValue": false makes the way out of Hidden wait for the flag to be off instead of on.
constexpr const char* kDoor = R"({"format": 1, "root": {"name": "Door", "components": [
  {"type": "FinishProbe"},
  {"type": "Animator", "defaultState": "Idle", "states": [
    {"name": "Idle"},
    {"name": "Open", "next": "Opened", "onFinish": "Arrived", "tweens": [
      {"property": "Position", "from": [0, 0], "to": [10, 0], "duration": 0.5},
      {"property": "Rotation", "to": 90, "delay": 0.25, "duration": 0.25}]},
    {"name": "Opened"},
    {"name": "Hidden", "tweens": [{"property": "Scale", "to": 0, "duration": 0.1}]},
    {"name": "Spin", "loop": true, "tweens": [{"property": "Rotation", "from": 0, "to": 360, "duration": 1}]}],
  "transitions": [
    {"from": "Idle", "to": "Open", "trigger": "Open"},
    {"to": "Hidden", "flag": "hidden"},
    {"from": "Hidden", "to": "Idle", "flag": "hidden", "flagValue": false},
    {"to": "Spin", "trigger": "Spin"}]}]}})";

class AnimatorFixture : public ::testing::Test {
 protected:
  // The scene has to be current before the text is loaded, and it takes over the loaded tree, so
  // door, ani and probe are plain pointers into objects the scene holds. A failed load ends SetUp
  // at the assertion, and gtest then skips the test body, which would otherwise use null pointers.
  void SetUp() override {
    scene.MakeCurrent();
    auto tree = tk::SceneLoader::FromText(kDoor, "Door.json");
    ASSERT_TRUE(tree.ok()) << tree.error().ToString();
    door = scene.Adopt(std::move(tree.value()));
    ani = door->GetComponent<tk::Animator>();
    probe = door->GetComponent<FinishProbe>();
    finishSeen = ani->stateFinished.Connect([this](const std::string& s) { finished.push_back(s); });
  }
  // Time moves only through this call, in steps of 1/60 s, so a test can turn seconds into frame
  // counts: 0.25 s is 15 frames.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1 / 60.f);
  }
  tk::Scene scene;
  tk::GameObject* door = nullptr;
  tk::Animator* ani = nullptr;
  FinishProbe* probe = nullptr;
  std::vector<std::string> finished;
  // Declared last and therefore destroyed first, while the scene and the vector its callback
  // writes to still exist.
  tk::Connection finishSeen;
};

TEST_F(AnimatorFixture, TriggerStartsTheStateWhichTweensFinishesAndMovesOn) {
  EXPECT_EQ(ani->GetCurrentState(), "Idle");
  Frames(3);
  ani->SetTrigger("Open");
  EXPECT_EQ(ani->GetCurrentState(), "Idle") << "triggers are evaluated in the animator's update";
  // The frame that takes the transition already counts towards the new state's time, so 14 more
  // frames make 15/60 = 0.25 s.
  Frames(1);
  EXPECT_EQ(ani->GetCurrentState(), "Open");
  EXPECT_FALSE(ani->HasTrigger("Open")) << "consumed";
  Frames(14);  // 0.25 s into the state
  // Halfway through the 0.5 s move from 0 to 10, with no ease given: 0.25 / 0.5 * 10 = 5.
  EXPECT_NEAR(door->transform().localPosition().x, 5, 0.01f);
  EXPECT_NEAR(door->transform().localRotation(), 0, 0.01f) << "the delayed tween waits";
  Frames(7);  // 22/60 s: a third of the way through the delayed tween
  // 22 frames are 0.3667 s, of which the tween's delay takes 0.25 s: 0.1167 / 0.25 * 90 = 42
  // degrees.
  EXPECT_NEAR(door->transform().localRotation(), 42, 0.5f);
  Frames(9);  // past 0.5 s
  EXPECT_EQ(ani->GetCurrentState(), "Opened");
  // Frame 31 lies at 0.517 s, beyond the end of both tweens. The exact end values show that the
  // last step lands on "to" and doesn't run past it.
  EXPECT_FLOAT_EQ(door->transform().localPosition().x, 10);
  EXPECT_FLOAT_EQ(door->transform().localRotation(), 90);
  EXPECT_EQ(finished, (std::vector<std::string>{"Open"}));
  EXPECT_EQ(probe->calls, 1);
  Frames(30);
  EXPECT_EQ(finished, (std::vector<std::string>{"Open"})) << "finishes once; a resting state never";
  EXPECT_EQ(probe->calls, 1);
}

TEST_F(AnimatorFixture, TriggerWithoutATransitionFromTheCurrentStateWaits) {
  // Open can only be entered from Idle, so in Opened nothing uses up the trigger. It stays set
  // over five updates and fires in the first update after the animator is back in Idle.
  ani->Play("Opened");
  ani->SetTrigger("Open");
  Frames(5);
  EXPECT_EQ(ani->GetCurrentState(), "Opened");
  EXPECT_TRUE(ani->HasTrigger("Open"));
  ani->Play("Idle");
  Frames(1);
  EXPECT_EQ(ani->GetCurrentState(), "Open");
}

// The transition to Hidden has no "from", so its condition also holds while Hidden is already
// playing. Entering it again each frame would keep StateTime near zero; after 21 frames it should
// instead be about 0.35 s. Clearing the flag then satisfies the one transition that leads back to
// Idle.
TEST_F(AnimatorFixture, FlagsHoldAStateWithoutRestartingIt) {
  ani->SetBool("hidden", true);
  Frames(1);
  EXPECT_EQ(ani->GetCurrentState(), "Hidden");
  Frames(20);
  EXPECT_EQ(ani->GetCurrentState(), "Hidden");
  EXPECT_GT(ani->StateTime(), 0.3f) << "the flag re-entered the state it leads to";
  EXPECT_FLOAT_EQ(door->transform().localScale().x, 0);
  ani->SetBool("hidden", false);
  Frames(1);
  EXPECT_EQ(ani->GetCurrentState(), "Idle");
}

TEST_F(AnimatorFixture, LoopingStateStartsOverAndNeverFinishes) {
  ani->SetTrigger("Spin");
  Frames(75);  // the state starts in the first frame and plays 1.25 s
  EXPECT_EQ(ani->GetCurrentState(), "Spin");
  // 1.25 s of a 1 s loop leaves 0.25 s in the second round, a quarter of 360 degrees.
  EXPECT_NEAR(door->transform().localRotation(), 90, 1);
  EXPECT_TRUE(finished.empty());
}

TEST_F(AnimatorFixture, ReenablingEntersTheDefaultStateAndForgetsTriggers) {
  ani->Play("Opened");
  ani->SetTrigger("Spin");
  // No frame runs between these calls and the checks, so the reset has to happen during the switch
  // itself. Spin can start from any state, so a trigger that survived would pull the animator out
  // of Idle at the next update.
  door->SetActive(false);
  door->SetActive(true);
  EXPECT_EQ(ani->GetCurrentState(), "Idle");
  EXPECT_FALSE(ani->HasTrigger("Spin"));
}

TEST_F(AnimatorFixture, UnscaledAnimatorPlaysWhileTheGameIsPaused) {
  // A time scale of zero stops state time but not the evaluation of triggers, so Open is entered
  // and then stays at its beginning. With unscaledTime set, the next 31 frames add 0.517 s, enough
  // to pass its 0.5 s.
  scene.time().timeScale = 0;
  ani->SetTrigger("Open");
  Frames(31);
  EXPECT_EQ(ani->GetCurrentState(), "Open") << "game time stands still";
  ani->unscaledTime = true;
  Frames(31);
  EXPECT_EQ(ani->GetCurrentState(), "Opened");
}

TEST(AnimatorEase, EveryEaseRunsFromZeroToOne) {
  // The list is written out by hand, so a new ease is covered only once it is added here.
  for (tk::Ease e : {tk::Ease::Linear, tk::Ease::InQuad, tk::Ease::OutQuad, tk::Ease::InOutQuad, tk::Ease::InCubic,
                     tk::Ease::OutCubic, tk::Ease::InBack, tk::Ease::OutBack}) {
    SCOPED_TRACE(int(e));
    EXPECT_NEAR(tk::ApplyEase(e, 0), 0, 1e-5f);
    EXPECT_NEAR(tk::ApplyEase(e, 1), 1, 1e-5f);
  }
  // The Back eases must leave the range 0 to 1 on the way, so clamping the result of ApplyEase
  // would break them even though both end points still held.
  EXPECT_GT(tk::ApplyEase(tk::Ease::OutBack, 0.7f), 1) << "overshoots";
  EXPECT_LT(tk::ApplyEase(tk::Ease::InBack, 0.2f), 0) << "pulls back first";
}

TEST(AnimatorAuthoring, BadEntriesAreRefusedWithTheirField) {
  // Each animator text is a fragment of the component's JSON with one mistake in it; expected is a
  // piece of text that the error message has to contain.
  struct Case {
    const char* animator;
    const char* expected;
  };
  const Case cases[] = {
      {R"("states": [{"name": "A", "tweens": [{"property": "Colour", "to": 1}]}])", "Colour"},
      {R"("states": [{"name": "A", "tweens": [{"property": "Scale"}]}])", "\"to\""},
      {R"("states": [{"name": "A", "tweens": [{"property": "Scale", "to": 1, "duration": -1}]}])", "0 or more"},
      {R"("states": [{"name": "A", "tweens": [{"property": "Scale", "to": 1, "eas": "OutBack"}]}])", "eas"},
      {R"("states": [{"tweens": []}])", "name"},
      {R"("transitions": [{"to": "A"}])", "trigger"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animator);
    // The fragment lands after the "type" entry, and the tail closes the animator, the component
    // list, the root and the file in that order.
    std::string text = std::string(R"({"format": 1, "root": {"components": [{"type": "Animator", )") + c.animator + "}]}}";
    auto r = tk::SceneLoader::FromText(text, "Bad.json");
    ASSERT_FALSE(r.ok());
    const std::string message = r.error().ToString();
    EXPECT_NE(message.find("Bad.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
}

TEST(AnimatorAuthoring, UnknownStateNamesAreReported) {
  tk::Scene scene;
  scene.MakeCurrent();
  auto* ani = scene.CreateObject("Lamp")->AddComponent<tk::Animator>();
  // The state names "Off" as its next state, but only "On" exists. Validate answers with the path
  // of the offending field, index included.
  ani->states = {{"On", {}, false, "Off", ""}};
  auto s = ani->Validate();
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().field, "states[0].next");
  ani->states[0].next = "";
  // "Any" passes as the source although no state has that name; the error is for the missing
  // target "Dim".
  ani->transitions = {{"Any", "Dim", "Dim", "", true}};
  s = ani->Validate();
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().field, "transitions[0].to");
  ani->Play("On");
  ani->Play("Dim");  // logged and ignored
  EXPECT_EQ(ani->GetCurrentState(), "On");
}

}  // namespace
