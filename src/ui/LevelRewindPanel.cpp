/*
 * Plays the rewind count-down as one coroutine that writes straight into the label's font size. A
 * flow request or a direct call enters through SetUp, which shows the panel, plays the sound and
 * starts DoRewind; that ends by closing the panel. While the panel shows, its entry in InputHolds
 * stands for the rewind hold.
 */
#include "ui/LevelRewindPanel.h"

#include "flow/FlowScreens.h"

#include <cmath>
#include <numbers>

#include "platform/core/Scene.h"
#include "presentation/sound/SoundManager.h"
#include "ui/framework/InputHolds.h"

TK_REGISTER_COMPONENT(LevelRewindPanel) {
  t.Field("levelText", &LevelRewindPanel::levelText).Field("rewindSFX", &LevelRewindPanel::rewindSFX);
  t.Op("SetUp", &LevelRewindPanel::SetUp);
}

void LevelRewindPanel::Awake() {
  if (!Instance) Instance = this;
  AnswerFlow();
  InputHolds::Add(*this, isShowing, InputHolds::Hold::Rewind);
}

LevelRewindPanel::~LevelRewindPanel() {
  if (Instance == this) Instance = nullptr;
  InputHolds::Remove(*this);
}

tk::Status LevelRewindPanel::PostInit() {
  Instance = this;
  AnswerFlow();
  return Bind("Box/Number", levelText);
}

void LevelRewindPanel::SetUp(int currentLevel, int newLevel) {
  // Maps a level to 1..10 within its block: 10 stays 10, 11 becomes 1 and 23 becomes 3.
  const int shown = ((currentLevel - 1) % 10) + 1;
  if (levelText) levelText->SetText(std::to_string(shown));
  Show();
  if (SoundManager::Instance && !rewindSFX.empty()) SoundManager::Instance->PlayClip(rewindSFX, 0.7f, 0);
  StartSequence(DoRewind(shown, ((newLevel - 1) % 10) + 1));
}

tk::Sequence LevelRewindPanel::DoRewind(int from, int to) {
  // Without its number element the count-down still takes its time, on a stand-in size.
  float spare = 200;
  float& size = levelText ? levelText->fontSize : spare;
  const float d = size;
  float step = kFirstStep;
  // 1. Count down, each number shrinking for its step.
  for (int count = from; count >= to; --count) {
    if (levelText) levelText->SetText(std::to_string(count));
    for (float t = 0; t < step;) {
      co_await tk::NextFrame();
      const float dt = scene()->time().deltaTime;
      size -= kShrinkPerSecond * dt;
      t += dt;
    }
    // From 5 to 3 the numbers last about 0.8, 0.7 and 0.6 s, so the size loses roughly 28 * 2.1 =
    // 59 points in all.
    step -= kStepShortening;
  }
  // 2. Bounce: half a sine over 10 degree steps, one a frame.
  const float s = size;
  for (int deg = 0; deg <= 180; deg += 10) {
    size = s + kShrinkPerSecond * std::sin(float(deg) * std::numbers::pi_v<float> / 180.f);
    co_await tk::NextFrame();
  }
  // 3. Settle back to the starting size.
  while (size < d - 0.02f) {
    // Each frame closes a fifth of the remaining gap, which alone would only creep towards d;
    // hence the 0.02 margin in the loop and the exact assignment after it.
    size += (d - size) * 0.2f;
    co_await tk::NextFrame();
  }
  size = d;
  // 4. A moment to read it, then close.
  co_await tk::Wait(1.0f);
  Close();
}

void LevelRewindPanel::AnswerFlow() {
  flowAnswers_[0] = FlowScreens::rewindShown.Connect([this](int from, int to, FlowScreens::Showing& showing) {
    if (Instance != this) return;
    SetUp(from, to);
    // Asks Instance afresh on each call instead of holding this panel, so it answers false once
    // the panel is destroyed.
    showing = [] { return Instance && Instance->IsShowing(); };
  });
}
