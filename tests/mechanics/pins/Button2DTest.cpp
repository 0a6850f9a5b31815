// The small tap buttons of a level: the gate each one keeps (dialogs, the level's end) and the
// held button's click-or-hold answer on its animator.
#include <gtest/gtest.h>

#include <memory>

#include "flow/GameController.h"
#include "mechanics/pins/Button2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Animator.h"

namespace {
// Each test places buttons in a scene with a live GameController and counts how often their
// listeners run. Plain and sprite buttons answer a single Press, while the held button needs Down
// followed by Up. The controller is created and ticked first, because its isLevelDone flag decides
// which buttons still answer.
struct Buttons : ::testing::Test {
  std::unique_ptr<tk::Scene> scene = std::make_unique<tk::Scene>();
  GameController* gc = nullptr;
  int calls = 0;
  void SetUp() override {
    scene->MakeCurrent();
    gc = scene->CreateObject("GC")->AddComponent<GameController>();
    scene->Tick(1 / 60.f);
  }
  template <typename B>
  B* Make() {
    B* b = scene->CreateObject("Button")->AddComponent<B>();
    return b;
  }
};
}  // namespace

TEST_F(Buttons, GatesOfEachKind) {
  auto* plain = Make<Button2D>();
  plain->callback.AddListener([&] { ++calls; });
  auto* sprite = Make<SpriteButton>();
  sprite->action.AddListener([&] { ++calls; });
  auto* held = Make<Button2D2>();
  held->callback.AddListener([&] { ++calls; });
  scene->Tick(1 / 60.f);

  plain->Press();
  sprite->Press();
  held->Down();
  held->Up();
  // One call from each button: the Down and Up of the held one count once together.
  EXPECT_EQ(calls, 3) << "open level: every button answers";

  gc->isLevelDone = true;
  calls = 0;
  plain->Press();
  held->Down();
  held->Up();
  sprite->Press();
  EXPECT_EQ(calls, 1) << "level over: only the ungated sprite button answers";
  EXPECT_FALSE(held->isDown);
}

TEST_F(Buttons, HeldButtonClicksUnderThreeTenthsAndHoldsBeyond) {
  tk::GameObject* o = scene->CreateObject("Held");
  auto* anim = o->AddComponent<tk::Animator>();
  auto* held = o->AddComponent<Button2D2>();
  held->callback.AddListener([&] { ++calls; });
  scene->Tick(1 / 60.f);
  ASSERT_EQ(held->anim.get(), anim);

  held->Down();
  EXPECT_TRUE(anim->GetBool("isHolding"));
  // Six frames are 0.1 s, well under the 0.3 s limit for a click.
  for (int i = 0; i < 6; ++i) scene->Tick(1 / 60.f);
  held->Up();
  EXPECT_FALSE(anim->GetBool("isHolding"));
  EXPECT_TRUE(anim->HasTrigger("Click")) << "a short press clicks";
  EXPECT_EQ(calls, 1);

  // Cleared so that the check after the long hold cannot see the first press's click.
  anim->ResetTrigger("Click");
  held->Down();
  // Thirty frames are 0.5 s, past the limit.
  for (int i = 0; i < 30; ++i) scene->Tick(1 / 60.f);
  held->Up();
  EXPECT_FALSE(anim->HasTrigger("Click")) << "a half-second hold does not click";
  EXPECT_EQ(calls, 2) << "the callback runs after a hold as well";
  // The Up before this one already ended the press, so the count has to stay at 2.
  held->Up();
  EXPECT_EQ(calls, 2) << "an up without a down does nothing";
}
