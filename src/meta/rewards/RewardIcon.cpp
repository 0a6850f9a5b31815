/*
 * Animates the bonus ring each time it is enabled and pays out when the saved progress reaches
 * `require`. OnEnable finds the parts and starts DoRun, which drives `current` and redraws through
 * Fill on each frame. A paying run locks the result screen's clicks, resets the saved progress,
 * opens RewardPanel, waits for it to close, then unlocks and empties the ring.
 */
#include "meta/rewards/RewardIcon.h"

#include <algorithm>
#include <cmath>

#include "meta/rewards/RewardPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "state/PrefInfo.h"
#include "ui/ResultPanel.h"

TK_REGISTER_COMPONENT(RewardIcon) {
  t.Field("require", &RewardIcon::require).Field("current", &RewardIcon::current);
  t.Field("progress", &RewardIcon::progress).Field("running", &RewardIcon::running);
  t.Field("litColor", &RewardIcon::litColor).Field("dimColor", &RewardIcon::dimColor);
  t.Runtime({"current", "progress", "running"});
}

void RewardIcon::Fill(float value) {
  // A `require` below 1 counts as 1 to avoid dividing by zero. With 3 of 4 and eight segments,
  // progress is 0.75, six segments light and the text reads 75%; the 0.001 stops a product a hair
  // under a whole number from losing one.
  progress = std::clamp(value / float(std::max(1, require)), 0.f, 1.f);
  const int lit = int(std::floor(progress * float(segments.size()) + 0.001f));
  for (int i = 0; i < int(segments.size()); ++i)
    if (segments[size_t(i)]) segments[size_t(i)]->color = i < lit ? litColor : dimColor;
  if (progressText) progressText->SetText(std::to_string(int(std::floor(progress * 100 + 0.001f))) + "%");
}

void RewardIcon::Lock(bool on) {
  if (ResultPanel::Instance) ResultPanel::Instance->canClick = !on;
}

void RewardIcon::OnEnable() {
  if (segments.empty())
    if (tk::GameObject* ring = gameObject()->Find("Ring"))
      for (const auto& child : ring->children())
        if (auto* img = child->GetComponent<tk::Image>()) segments.emplace_back(img);
  if (!progressText)
    if (tk::GameObject* o = gameObject()->Find("Percent")) progressText = o->GetComponent<tk::Text>();
  if (!ps) ps = gameObject()->Find("Sparkles");
  if (ps) ps->SetActive(false);
  StartSequence(DoRun());
}

tk::Sequence RewardIcon::DoRun() {
  const int target = std::max(0, PrefInfo::GetRewardProgress());
  // Progress 4 starts at 1 and, at three units a second, takes about one second to fill; progress
  // 2 starts at 0.
  current = float(std::max(0, target - 3));
  Fill(current);
  running = true;
  // The buttons wait only for a ring that is going to pay: an ordinary win stays live at once.
  const bool pays = target >= require;
  if (pays) Lock(true);
  co_await tk::WaitRealtime(0.3f);
  while (current < float(target)) {
    current = std::min(float(target), current + 3 * (scene() ? scene()->time().unscaledDeltaTime : 1.f / 60));
    Fill(current);
    co_await tk::NextFrame();
  }
  Fill(float(target));
  if (pays) {
    if (ps) ps->SetActive(true);
    co_await tk::WaitRealtime(1);
    // Reset before the offer opens, so showing the screen again does not pay for the same progress
    // twice.
    PrefInfo::SetRewardProgress(0);
    if (RewardPanel::Instance) {
      RewardPanel::Instance->SetUp(-1, true);
      // Instance is read afresh on each check, so a panel destroyed meanwhile ends the wait
      // instead of leaving the buttons locked.
      co_await tk::Until([] { return !RewardPanel::Instance || !RewardPanel::Instance->IsShowing(); });
    }
    Lock(false);
    if (ps) ps->SetActive(false);
    while (current > 0) {
      current = std::max(0.f, current - 4 * (scene() ? scene()->time().unscaledDeltaTime : 1.f / 60));
      Fill(current);
      co_await tk::NextFrame();
    }
  }
  running = false;
}
