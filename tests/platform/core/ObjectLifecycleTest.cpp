// The object lifecycle as the whole game leans on it: the order of the hooks, deferred destroy,
// activation through the tree, reparenting, and a signal raised while a subscriber goes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Signal.h"
#include "platform/core/TypeBuilder.h"

namespace {

// One journal for all probes, so the order of hooks across different objects can be read from it.
// It outlives a test, which is why SetUp clears it.
std::vector<std::string> g_journal;

// Writes "<object>.<hook>" for every hook it receives.
class LifeProbe : public tk::Component {
  TK_COMPONENT(LifeProbe, tk::Component)
 public:
  std::function<void(LifeProbe&)> onAwake;
  // The note is written before the callback runs, so whatever onAwake creates is journaled after
  // this object's Awake.
  void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { g_journal.push_back(gameObject()->name + "." + hook); }
};
TK_REGISTER_COMPONENT(LifeProbe) {}

// A subscriber that ends its subscription by going: its connection is a member.
class Listener : public tk::Component {
  TK_COMPONENT(Listener, tk::Component)
 public:
  tk::Connection heard;
};
TK_REGISTER_COMPONENT(Listener) {}

class ObjectLifecycle : public ::testing::Test {
 public:
  void SetUp() override { g_journal.clear(); }
  void Frame() { scene.Tick(1 / 60.f); }
  // A detached object carrying a probe, for building a tree before it goes live.
  static std::unique_ptr<tk::GameObject> Detached(const char* name) {
    // Without a scene, adding the probe runs no hook; Awake waits until the tree is adopted.
    auto o = std::make_unique<tk::GameObject>(name);
    o->AddComponent<LifeProbe>();
    return o;
  }
  tk::GameObject* Live(const char* name, tk::GameObject* parent = nullptr) {
    // The object is already in the scene when the probe is added, so Awake and OnEnable are
    // journaled here, before any frame. Tests that care only about later hooks call Take first.
    tk::GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<LifeProbe>();
    return o;
  }
  // Hands over the journal and leaves it empty, so the next Take shows just what happened in
  // between.
  std::vector<std::string> Take() { return std::exchange(g_journal, {}); }
  tk::Scene scene;
};

using Journal = std::vector<std::string>;

// Each case builds in a fresh scene, runs one frame, and reads the journal of that frame.
struct OrderCase {
  const char* name;
  // A function rather than a finished tree, because the parameters are made before the fixture and
  // its scene exist.
  std::function<void(ObjectLifecycle&, tk::Scene&)> build;
  Journal expected;
};

class HookOrder : public ObjectLifecycle, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(HookOrder, AwakeAndEnableOnGoingLiveStartBeforeTheFirstUpdate) {
  GetParam().build(*this, scene);
  Frame();
  // The journal is not emptied after build, so the hooks from going live are compared along with
  // those of the frame.
  EXPECT_EQ(Take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, HookOrder,
    ::testing::Values(
        OrderCase{"TreeAdoptedParentFirst",
                  [](ObjectLifecycle&, tk::Scene& s) {
                    // Awake and OnEnable run as a pair for A and then for B, while Start and
                    // Update each pass over both objects before the next phase begins.
                    auto root = ObjectLifecycle::Detached("A");
                    root->AdoptChild(ObjectLifecycle::Detached("B"));
                    EXPECT_TRUE(g_journal.empty()) << "nothing wakes before the tree is live";
                    s.Adopt(std::move(root));
                  },
                  {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start", "A.Update",
                   "B.Update"}},
        OrderCase{"InactiveChildSleepsUntilSwitchedOn",
                  [](ObjectLifecycle&, tk::Scene& s) {
                    auto root = ObjectLifecycle::Detached("A");
                    // AdoptChild returns the child, which is switched off before the tree goes
                    // live; B therefore leaves no line at all, not even Awake.
                    root->AdoptChild(ObjectLifecycle::Detached("B"))->SetActive(false);
                    s.Adopt(std::move(root));
                  },
                  {"A.Awake", "A.OnEnable", "A.Start", "A.Update"}},
        OrderCase{"ObjectMadeInAwakeStartsTheSameFrame",
                  [](ObjectLifecycle& t, tk::Scene&) {
                    auto root = ObjectLifecycle::Detached("P");
                    // Q is made inside P's Awake and gets its own Awake and OnEnable before P's
                    // OnEnable. It also starts before P, yet P is updated first.
                    root->GetComponent<LifeProbe>()->onAwake = [&t](LifeProbe& p) { t.Live("Q", p.gameObject()); };
                    t.scene.Adopt(std::move(root));
                  },
                  {"P.Awake", "Q.Awake", "Q.OnEnable", "P.OnEnable", "Q.Start", "P.Start", "P.Update",
                   "Q.Update"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectLifecycle, DestroyMarksNowAndRemovesAtTheEndOfTheFrameChildrenFirstToGo) {
  tk::GameObject* a = Live("A");
  tk::GameObject* b = Live("B", a);
  Frame();
  Take();
  // Plain pointers would dangle after the removal; a Ref can be asked whether its object is still
  // there.
  tk::Ref<tk::GameObject> ra(a), rb(b);
  tk::Component::Destroy(a);
  EXPECT_TRUE(a->IsDestroyed());
  EXPECT_EQ(scene.Find("A"), nullptr) << "a marked object is no longer found";
  EXPECT_TRUE(ra && rb) << "but it lives until the end of the frame";
  tk::Component::Destroy(a);  // twice is once
  scene.Tick(1 / 60.f);
  EXPECT_FALSE(ra || rb);
  const Journal j = Take();
  // Compares the last four lines and leaves open what else the objects received during their final
  // frame. The parent's two hooks are expected before the child's, and the second Destroy must not
  // add another set.
  const Journal teardown(j.end() - 4, j.end());
  EXPECT_EQ(teardown, (Journal{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
  Frame();
  EXPECT_TRUE(Take().empty());
}

TEST_F(ObjectLifecycle, DelayedDestroyWaitsGameTimeAndNeverAwokenGetsNoOnDestroy) {
  tk::GameObject* a = Live("A");
  auto asleep = Detached("Z");
  // Switched off before it is adopted, so Awake never runs for Z.
  asleep->SetActive(false);
  tk::GameObject* z = scene.Adopt(std::move(asleep));
  tk::Ref<tk::GameObject> ra(a), rz(z);
  tk::Component::Destroy(a, 0.1f);
  tk::Component::Destroy(z);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(ra) << "0.05 s of the 0.1 s have passed";
  EXPECT_FALSE(rz);
  // Eight frames in total make 0.133 s, past the delay of 0.1 s.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(ra);
  for (const std::string& line : Take()) EXPECT_NE(line, "Z.OnDestroy") << "Z never woke";
}

TEST_F(ObjectLifecycle, ActiveCascadesToChildrenWhoKeepTheirOwnSwitch) {
  tk::GameObject* a = Live("A");
  tk::GameObject* b = Live("B", a);
  tk::GameObject* c = Live("C", a);
  // C wakes and is disabled again right here; the Take below drops those lines, so C should not
  // appear in the rest of the test.
  c->SetActive(false);
  Frame();
  Take();
  // The hooks run inside SetActive, with no frame in between. C was already off and so gets no
  // second OnDisable.
  a->SetActive(false);
  EXPECT_EQ(Take(), (Journal{"A.OnDisable", "B.OnDisable"}));
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FALSE(b->activeInHierarchy());
  Frame();
  EXPECT_TRUE(Take().empty()) << "switched-off objects get no Update";
  a->SetActive(true);
  Frame();
  EXPECT_EQ(Take(), (Journal{"A.OnEnable", "B.OnEnable", "A.Update", "B.Update"}))
      << "no second Awake or Start; C stays off by its own switch";
  EXPECT_FALSE(c->activeInHierarchy());
}

TEST_F(ObjectLifecycle, ReparentingKeepsTheWorldPlaceOrTheLocalOneAndFollowsTheNewParentsSwitch) {
  tk::GameObject* from = scene.CreateObject("From");
  from->transform().SetLocalPosition({2, 1});
  from->transform().SetLocalRotation(90);
  from->transform().SetLocalScale({2, 2});
  tk::GameObject* to = scene.CreateObject("To");
  to->transform().SetLocalPosition({-1, 3});
  to->transform().SetLocalScale({0.5f, 0.5f});
  to->SetActive(false);
  tk::GameObject* child = Live("Child", from);
  child->transform().SetLocalPosition({1, 0});
  // Local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by (2, 1),
  // which gives (2, 3).
  const tk::Vec2 world = child->transform().position();
  const float rotation = child->transform().rotation();
  EXPECT_NEAR(world.x, 2, 1e-4f);
  EXPECT_NEAR(world.y, 3, 1e-4f);
  Take();

  // Keeping the world place means new local values: under a parent at (-1, 3) with scale 0.5, the
  // child needs local position (6, 0) and local scale 4 to stay at (2, 3) with scale 2.
  child->SetParent(to);
  EXPECT_EQ(child->parent(), to);
  EXPECT_NEAR(child->transform().position().x, world.x, 1e-4f);
  EXPECT_NEAR(child->transform().position().y, world.y, 1e-4f);
  // The remainder folds away whole turns, so 90 and -270 degrees count as the same rotation.
  EXPECT_NEAR(std::remainder(child->transform().rotation() - rotation, 360.f), 0, 1e-3f);
  EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-4f);
  EXPECT_EQ(Take(), (Journal{"Child.OnDisable"})) << "under a switched-off parent";

  // Now the local values stay and the world place changes: without a parent the two are equal, so
  // the child moves to (6, 0). Its own switch was never turned off, so leaving the inactive parent
  // enables it.
  child->SetParent(nullptr, /*worldPositionStays=*/false);
  EXPECT_EQ(scene.Find("Child"), child) << "a root of the scene now";
  EXPECT_NEAR(child->transform().position().x, child->transform().localPosition().x, 1e-6f);
  EXPECT_EQ(Take(), (Journal{"Child.OnEnable"}));

  child->SetParent(child);  // refused: an object is never its own ancestor
  tk::GameObject* grandchild = Live("Grandchild", child);
  // The grandchild hangs below the child, so this would close a loop. It is refused as well, and
  // the child remains a root.
  child->SetParent(grandchild);
  EXPECT_EQ(child->parent(), nullptr);

  // Out of any scene there is no root to become: the child stays where it is.
  auto tree = Detached("Loose");
  tk::GameObject* inner = tree->AdoptChild(Detached("Inner"));
  inner->SetParent(nullptr);
  EXPECT_EQ(inner->parent(), tree.get());
  EXPECT_EQ(tree->GetChild(0), inner);
}

TEST_F(ObjectLifecycle, ASignalRaisedWhileASubscriberGoesSkipsItAndEndsWithIt) {
  tk::Signal<int> signal;
  std::vector<std::string> heard;
  tk::GameObject* b = scene.CreateObject("B");
  tk::GameObject* c = scene.CreateObject("C");
  auto* lb = b->AddComponent<Listener>();
  auto* lc = c->AddComponent<Listener>();
  // The first subscriber outlives C and is raised again after C is removed; the Ref keeps it from
  // touching the dead listener then.
  tk::Ref<Listener> rc(lc);
  tk::Connection first = signal.Connect([&](int n) {
    heard.push_back("first " + std::to_string(n));
    if (rc) rc->heard.Disconnect();  // another subscriber leaves mid-raise...
  });
  lb->heard = signal.Connect([&](int n) {
    heard.push_back("B " + std::to_string(n));
    // The line is written first, because replacing the connection ends the very subscription whose
    // lambda is running.
    lb->heard = tk::Connection();  // ...and this one ends itself from inside its own call
  });
  lc->heard = signal.Connect([&](int n) { heard.push_back("C " + std::to_string(n)); });
  // C was connected when the raise began, but it is dropped before its turn and must not be
  // called. B still finishes its own call, so just the first subscriber remains.
  signal.Raise(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "B 1"}));
  EXPECT_EQ(signal.Count(), 1u);

  // A subscriber whose object the scene removes stops hearing once it is gone.
  lc->heard = signal.Connect([&](int n) { heard.push_back("C " + std::to_string(n)); });
  // Destroy only marks C. The frame then removes it together with its Listener, whose connection
  // member ends the subscription without an explicit Disconnect.
  tk::Component::Destroy(c);
  Frame();
  heard.clear();
  signal.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 2"}));
}

}  // namespace
