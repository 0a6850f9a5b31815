// The panel framework on a small registry (tests/fixtures/ui/Panels.json): registration at
// start-up, the back-key stack and its locks, and panels opening and closing through their
// animators, on a manual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/framework/BackButtonController.h"
#include "ui/framework/PanelManager.h"

namespace {

// Panels of the fixture; each keeps its Instance like the game's panel classes.
class FixturePanelA : public Panel {
  TK_COMPONENT(FixturePanelA, Panel)
 public:
  static inline FixturePanelA* Instance = nullptr;
  tk::Status PostInit() override {
    Instance = this;
    return {};
  }
};
TK_REGISTER_COMPONENT(FixturePanelA) {}

// A second panel, so that the order of the stack can be tested.
class FixturePanelB : public Panel {
  TK_COMPONENT(FixturePanelB, Panel)
 public:
  static inline FixturePanelB* Instance = nullptr;
  tk::Status PostInit() override {
    Instance = this;
    return {};
  }
};
TK_REGISTER_COMPONENT(FixturePanelB) {}

// Binds its title by child name, like the game's panels; the fixture gives it none.
class FixtureBrokenPanel : public Panel {
  TK_COMPONENT(FixtureBrokenPanel, Panel)
 public:
  // Keeps no Instance: the tests find this panel only through its place in the registry and its
  // logged error.
  tk::Status PostInit() override {
    if (!gameObject()->Find("Title")) return tk::Error{gameObject()->Path(), "Title", "missing child"};
    return {};
  }
};
TK_REGISTER_COMPONENT(FixtureBrokenPanel) {}

// Stands in the fixture without an Animator, for the path where Hide has no animation to wait for.
class FixturePlainPanel : public Panel {
  TK_COMPONENT(FixturePlainPanel, Panel)
 public:
  static inline FixturePlainPanel* Instance = nullptr;
  tk::Status PostInit() override {
    Instance = this;
    return {};
  }
};
TK_REGISTER_COMPONENT(FixturePlainPanel) {}

// Loads the fixture registry into a fresh scene for each test and replaces the global log sink and
// sound hook with recorders, so that tests can check errors and sounds as plain lists.
class PanelFramework : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = tk::Assets::Root();
    tk::Assets::SetRoot(TK_FIXTURES);
    // The static pointers outlast the scene of an earlier test. Cleared here, they can be set only
    // by this test's own panels, which the ASSERT at the end relies on.
    FixturePanelA::Instance = nullptr;
    FixturePanelB::Instance = nullptr;
    FixturePlainPanel::Instance = nullptr;
    // Keeps warnings and errors only. The lambda holds this fixture's address, so TearDown puts
    // the former sink back before the fixture is destroyed.
    savedSink_ = tk::Log::SetSink([this](tk::LogLevel level, std::string_view module, std::string_view text) {
      if (level >= tk::LogLevel::Warn) log.push_back(std::string(module) + ": " + std::string(text));
    });
    wired = Panel::playSound;
    Panel::playSound = [this](const Panel&, PanelSound s, float volume) { sounds.emplace_back(s, volume); };
    tk::Input::Reset();
    scene.MakeCurrent();
    auto tree = tk::SceneLoader::Load("ui/Panels");
    ASSERT_TRUE(tree.ok()) << tree.error().ToString();
    scene.Adopt(std::move(tree.value()));
    Frame();  // the registry initialises the panels on its first frame
    back = BackButtonController::Instance;
    a = FixturePanelA::Instance;
    b = FixturePanelB::Instance;
    ASSERT_TRUE(back && a && b);
  }
  void TearDown() override {
    Panel::playSound = wired;
    tk::Log::SetSink(savedSink_);
    tk::Input::Reset();
    tk::Assets::SetRoot(savedRoot_);
  }
  // The key is queued before BeginFrame so that the tick of this same frame sees it.
  void Frame(bool backKey = false) {
    if (backKey) tk::Input::QueueBack();
    tk::Input::BeginFrame();
    scene.Tick(1 / 60.f);
  }
  // Adds a half to round to the nearest frame and not cut off: 1.1 s gives 66 frames and 0.25 s
  // gives 15. A product that lands just under a whole number would otherwise lose a frame.
  void Wait(float seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) Frame();
  }
  std::vector<IBack*> Stack() const { return back->Stack(); }

  std::filesystem::path savedRoot_;
  tk::Log::Sink savedSink_;
  std::vector<std::string> log;
  std::vector<std::pair<PanelSound, float>> sounds;
  decltype(Panel::playSound) wired;
  tk::Scene scene;
  BackButtonController* back = nullptr;
  Panel* a = nullptr;
  Panel* b = nullptr;
};

TEST_F(PanelFramework, RegistryInitialisesEveryChildOnceAndGoesOnAfterAFailure) {
  PanelManager* registry = PanelManager::Instance;
  ASSERT_TRUE(registry);
  // The broken panel's error names it; the panels after it still registered.
  ASSERT_EQ(registry->PanelCount(), 4);
  EXPECT_EQ(registry->GetPanel(0), a);
  EXPECT_EQ(registry->GetPanel(2), b);
  EXPECT_EQ(registry->GetPanel(3), FixturePlainPanel::Instance);
  EXPECT_EQ(registry->GetPanel(4), nullptr);
  EXPECT_EQ(registry->GetPanel(-1), nullptr);
  // Exactly one entry, so the three sound panels logged nothing.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Broken\n"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("missing child"), std::string::npos) << log[0];
  // Panels start inactive and were initialised anyway: animator and transform taken.
  EXPECT_FALSE(a->gameObject()->activeInHierarchy());
  EXPECT_EQ(a->ani.get(), a->GetComponent<tk::Animator>());
  EXPECT_EQ(a->_transform, &a->transform());
  EXPECT_TRUE(back->canBack);
  EXPECT_TRUE(Stack().empty());
}

TEST_F(PanelFramework, BackKeyClosesTheLatestPanelFirst) {
  a->Show();
  Wait(1.1f);
  b->Show();
  // B's opening starts a new one-second lock on the back key, so a second wait is needed.
  Wait(1.1f);
  EXPECT_EQ(Stack(), (std::vector<IBack*>{a, b}));
  Frame(true);
  EXPECT_EQ(Stack(), (std::vector<IBack*>{a}));
  // The 0.6 s also covers the half second that must lie between two accepted back presses, so the
  // next press counts.
  Wait(0.6f);  // B's close animation has ended: it switched itself off
  EXPECT_FALSE(b->gameObject()->activeInHierarchy());
  EXPECT_TRUE(a->gameObject()->activeInHierarchy());
  Frame(true);
  EXPECT_TRUE(Stack().empty());
  Wait(0.6f);
  EXPECT_FALSE(a->gameObject()->activeInHierarchy());
}

TEST_F(PanelFramework, ClosingAPanelUnderAnotherLeavesItOnTheStackUntilItIsOnTop) {
  a->Show();
  b->Show();
  a->Close();
  EXPECT_EQ(Stack(), (std::vector<IBack*>{a, b}));
  Wait(0.6f);
  EXPECT_FALSE(a->gameObject()->activeInHierarchy());  // closed by its own button all the same
  // Takes only B off. A has been closed already but stays on the stack, now as its top.
  b->Close();
  EXPECT_EQ(Stack(), (std::vector<IBack*>{a}));
  b->Close();  // not on the stack any more: nothing
  EXPECT_EQ(Stack(), (std::vector<IBack*>{a}));
}

TEST_F(PanelFramework, ShowingAnOpenPanelDoesNotPushItTwice) {
  a->Show();
  a->Show();
  EXPECT_EQ(Stack(), (std::vector<IBack*>{a}));
}

TEST_F(PanelFramework, BackKeyIsOffForOneSecondAfterAPanelOpens) {
  a->Show();
  EXPECT_FALSE(back->canBack);
  // 54 frames pass and the key comes in the 55th, still inside the lock of 60. The 12 frames after
  // that go past it.
  Wait(0.9f);
  Frame(true);
  EXPECT_EQ(Stack().size(), 1u) << "back accepted during the lock";
  Wait(0.2f);
  EXPECT_TRUE(back->canBack);
  Frame(true);
  EXPECT_TRUE(Stack().empty());
}

TEST_F(PanelFramework, BackPressesAreAcceptedAtMostOncePerHalfSecond) {
  a->Show();
  b->Show();
  // The lock runs from the latest opening, so a single wait after both panels is enough.
  Wait(1.1f);
  Frame(true);
  ASSERT_EQ(Stack(), (std::vector<IBack*>{a}));
  // The second press comes 25 frames after the first, about 0.42 s, and is refused. The third
  // comes 32 frames after the first, about 0.53 s, and counts. It follows the refused press by
  // only 7 frames, so a refused press does not start the half second again.
  Wait(0.4f);
  Frame(true);
  EXPECT_EQ(Stack(), (std::vector<IBack*>{a})) << "second press within 0.5 s accepted";
  Wait(0.1f);
  Frame(true);
  EXPECT_TRUE(Stack().empty());
}

TEST_F(PanelFramework, OverrideBackKeepsTheKeyOffUntilThePanelReenablesIt) {
  b->Show();
  // Half of B's one-second lock is still to run when A opens, so its re-enable would fall due well
  // inside the two seconds waited below.
  Wait(0.5f);
  // B's pending re-enable must not overtake a panel that re-enables the key itself.
  a->overrideBack = true;
  a->Show();
  EXPECT_FALSE(a->overrideBack) << "consumed by Active";
  Wait(2.0f);
  EXPECT_FALSE(back->canBack);
  Frame(true);
  EXPECT_EQ(Stack(), (std::vector<IBack*>{b, a}));
  // Turns the key on at once: the press in the very next frame takes A off the stack.
  back->SetBack();
  Frame(true);
  EXPECT_EQ(Stack(), (std::vector<IBack*>{b}));
}

TEST_F(PanelFramework, ShowAndHideDriveTheAnimatorAndTheSounds) {
  tk::Animator* ani = a->ani.get();
  auto* group = a->GetComponent<tk::CanvasGroup>();
  a->Show();
  EXPECT_TRUE(a->gameObject()->activeInHierarchy());
  EXPECT_EQ(ani->GetCurrentState(), "Open");
  EXPECT_FLOAT_EQ(a->transform().localScale().x, 0.8f) << "the opening pose shows from the first frame";
  EXPECT_FLOAT_EQ(group->alpha, 0);
  Wait(0.25f);
  EXPECT_EQ(ani->GetCurrentState(), "Shown");
  EXPECT_FLOAT_EQ(a->transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(group->alpha, 1);

  a->Hide();
  // Hide only sets the trigger. The animator acts on it in the next tick, which is why a frame
  // runs before the state is checked.
  EXPECT_TRUE(ani->HasTrigger("Close"));
  EXPECT_TRUE(a->gameObject()->activeInHierarchy()) << "Hide leaves the object to its animation";
  Frame();
  EXPECT_EQ(ani->GetCurrentState(), "Close");
  // Checked part of the way through the fade, when the panel is still active but no longer fully
  // opaque. The 0.2 s after it take the animation past its end.
  Wait(0.1f);
  EXPECT_TRUE(a->gameObject()->activeInHierarchy());
  EXPECT_LT(group->alpha, 1);
  Wait(0.2f);
  EXPECT_FALSE(a->gameObject()->activeInHierarchy()) << "the close animation ends with Deactive";

  const std::vector<std::pair<PanelSound, float>> expected{{PanelSound::Open, 0.5f}, {PanelSound::Close, 0.5f}};
  // Compares order, volume and number together, so a sound played twice would fail as well.
  EXPECT_EQ(sounds, expected);

  // Opening again starts from the opening pose, not from the closed one.
  a->Show();
  EXPECT_EQ(ani->GetCurrentState(), "Open");
  // A trigger left over from the last Hide could send the newly opened panel straight back to
  // closing.
  EXPECT_FALSE(ani->HasTrigger("Close"));
}

TEST_F(PanelFramework, APanelWithoutAnimatorIsSwitchedOffByHide) {
  Panel* plain = FixturePlainPanel::Instance;
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->ani);
  plain->Show();
  EXPECT_TRUE(plain->gameObject()->activeInHierarchy());
  // No frame runs before the next check: without an animator the object has to be off when Hide
  // returns.
  plain->Hide();
  EXPECT_FALSE(plain->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Stack().empty());
}

}  // namespace
