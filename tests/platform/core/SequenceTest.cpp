// Timed sequences on a manual clock: each Tick is one frame of the given real seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"

namespace {
// The order of entries is what the tests check. It is shared by the whole file, so SetUp clears it
// before each test; without that, indexes such as g_log[3] would count another test's entries.
std::vector<std::string> g_log;

class Sequencer : public tk::Component {
  TK_COMPONENT(Sequencer, tk::Component)
 public:
  int pings = 0;
  void Ping() { ++pings; g_log.push_back("ping"); }
  // The tag is taken by value because a coroutine copies its parameters into its frame. A
  // reference would dangle at the end entry, as the temporary string made by the caller is gone by
  // then.
  tk::Sequence Waits(std::string tag, float seconds) {
    g_log.push_back(tag + ":start");
    co_await tk::Wait(seconds);
    g_log.push_back(tag + ":end");
  }
  tk::Sequence Realtime(float seconds) {
    co_await tk::WaitRealtime(seconds);
    g_log.push_back("real");
  }
  tk::Sequence Steps() {
    for (int i = 0; i < 3; ++i) {
      co_await tk::NextPhysicsStep();
      g_log.push_back("step");
    }
  }
  tk::Sequence Child() {
    co_await tk::NextFrame();
    g_log.push_back("child");
  }
  tk::Sequence Parent() {
    g_log.push_back("parent:before");
    co_await Child();
    g_log.push_back("parent:after");
  }
  // The lambda holds the pointer, so each check reads the flag's current value. The flag must
  // outlive the sequence.
  tk::Sequence Predicate(bool* flag) {
    co_await tk::Until([flag] { return *flag; });
    g_log.push_back("until");
  }
  tk::Sequence Frames() {
    co_await tk::NextFrame();
    g_log.push_back("frame");
    co_await tk::EndOfFrame();
    g_log.push_back("eof");
  }
  void LateUpdate() override {
    if (logLate) g_log.push_back("late");
  }
  bool logLate = false;
};

TK_REGISTER_COMPONENT(Sequencer) { t.Op("Ping", &Sequencer::Ping); }

struct Fixture : ::testing::Test {
  tk::Scene scene;
  // Belongs to the scene. Once a tick has removed its object, the pointer must not be used again.
  Sequencer* seq = nullptr;
  void SetUp() override {
    g_log.clear();
    seq = scene.CreateObject("S")->AddComponent<Sequencer>();
  }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) scene.Tick(dt);
  }
};
}  // namespace

TEST_F(Fixture, ResumesInStartOrderWhenDue) {
  seq->StartSequence(seq->Waits("b", 0.3f));
  seq->StartSequence(seq->Waits("a", 0.2f));
  seq->StartSequence(seq->Waits("c", 0.2f));
  EXPECT_EQ(g_log, (std::vector<std::string>{"b:start", "a:start", "c:start"}));
  // At 0.2 s both short waits are due and b, at 0.3 s, is not. The three starts fill entries 0 to
  // 2, so entry 3 is the first end.
  Frames(2);
  EXPECT_EQ(g_log.back(), "c:end");
  EXPECT_EQ(g_log[3], "a:end");  // a before c: both due in the same frame, a started first
  Frames(1);
  EXPECT_EQ(g_log.back(), "b:end");
  EXPECT_EQ(scene.sequences().Count(), 0u);
}

TEST_F(Fixture, TimeScaleSlowsGameWaitsButNotRealtime) {
  scene.time().timeScale = 0.5f;
  seq->StartSequence(seq->Waits("g", 0.5f));
  seq->StartSequence(seq->Realtime(0.5f));
  Frames(5);  // 0.5 real seconds, 0.25 game seconds
  EXPECT_EQ(g_log, (std::vector<std::string>{"g:start", "real"}));
  // Five more frames bring game time to 10 * 0.1 * 0.5 = 0.5 s, the length of the game wait.
  Frames(5);
  EXPECT_EQ(g_log.back(), "g:end");
  scene.time().timeScale = 0;
  seq->StartSequence(seq->Realtime(0.1f));
  Frames(1);
  EXPECT_EQ(g_log.back(), "real");  // real time runs on while the game is paused
}

TEST_F(Fixture, WaitZeroAndNextFrameWaitAFrame) {
  seq->StartSequence(seq->Waits("z", 0));
  seq->StartSequence(seq->Frames());
  EXPECT_EQ(g_log.size(), 1u);
  seq->logLate = true;
  Frames(1);
  // The frame stage runs before LateUpdate; end-of-frame after it.
  EXPECT_EQ(g_log, (std::vector<std::string>{"z:start", "z:end", "frame", "late", "eof"}));
}

TEST_F(Fixture, PhysicsStepWaitsFollowFixedSteps) {
  seq->StartSequence(seq->Steps());
  Frames(1, 0.05f);  // 0.05 s of game time: two 0.02 s steps
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "step"), 2);
  // The first frame left 0.01 s over after two steps; this frame's 0.01 s completes a third.
  Frames(1, 0.01f);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "step"), 3);
}

TEST_F(Fixture, NestedSequenceRunsToItsEnd) {
  seq->StartSequence(seq->Parent());
  // The child ends in this frame and the parent goes on in the same one, with no extra frame for
  // the return.
  Frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"parent:before", "child", "parent:after"}));
}

TEST_F(Fixture, PredicateIsCheckedEachFrame) {
  bool flag = false;
  seq->StartSequence(seq->Predicate(&flag));
  Frames(3);
  EXPECT_TRUE(g_log.empty());
  flag = true;
  Frames(1);
  EXPECT_EQ(g_log, std::vector<std::string>{"until"});
}

TEST_F(Fixture, DeactivatingTheOwnerStopsItsSequences) {
  auto id = seq->StartSequence(seq->Waits("w", 0.1f));
  seq->gameObject()->SetActive(false);
  EXPECT_FALSE(seq->IsRunning(id));
  seq->gameObject()->SetActive(true);
  // 0.3 s is well past the 0.1 s wait, so a sequence merely paused by the deactivation would have
  // logged its end here.
  Frames(3);
  EXPECT_EQ(g_log, std::vector<std::string>{"w:start"});
  // An inactive owner refuses new sequences.
  seq->gameObject()->SetActive(false);
  EXPECT_EQ(seq->StartSequence(seq->Waits("x", 0.1f)), 0u);
}

TEST_F(Fixture, DestroyWhileSuspendedDestroysTheFrame) {
  seq->StartSequence(seq->Parent());  // suspended inside the child
  tk::Component::Destroy(seq->gameObject());
  // The parent and the child it awaits count as one sequence.
  EXPECT_EQ(scene.sequences().Count(), 1u);  // removal waits for the end of the frame
  Frames(1);
  EXPECT_EQ(scene.sequences().Count(), 0u);
  EXPECT_EQ(scene.roots().size(), 0u);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "parent:after"), 1);  // resumed in the frame before removal
}

TEST_F(Fixture, DestroyedOwnerNeverResumes) {
  seq->StartSequence(seq->Waits("d", 0.5f));
  tk::Component::Destroy(seq->gameObject());
  // The wait needs five frames, but the object is removed at the end of the first, so the sequence
  // is gone before it is due.
  Frames(10);
  EXPECT_EQ(g_log, std::vector<std::string>{"d:start"});
}

TEST_F(Fixture, DelayedCallsByName) {
  seq->Invoke("Ping", 0.25f);
  EXPECT_TRUE(seq->IsInvoking("Ping"));
  // Due at 0.25 s: not yet at 0.2 s, so it runs in the third frame, at 0.3 s.
  Frames(2);
  EXPECT_EQ(seq->pings, 0);
  Frames(1);
  EXPECT_EQ(seq->pings, 1);
  EXPECT_FALSE(seq->IsInvoking("Ping"));

  seq->InvokeRepeating("Ping", 0.1f, 0.2f);
  Frames(5);  // at 0.1, 0.3, 0.5
  EXPECT_EQ(seq->pings, 4);
  seq->CancelInvoke("Ping");
  // Left running, it would ping again at 0.7 and 0.9 s.
  Frames(5);
  EXPECT_EQ(seq->pings, 4);

  seq->Invoke("NoSuchOperation", 0.1f);  // logged, nothing scheduled
  EXPECT_FALSE(seq->IsInvoking("NoSuchOperation"));
}
