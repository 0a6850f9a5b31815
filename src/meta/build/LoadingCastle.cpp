/*
 * Fades a cover in, runs a callback behind it, holds, and fades out again, one step a frame on
 * unscaled time so a paused game does not stall it. Run sets isRunning and DoRun clears it after
 * the last fade; a Run in between drops its callback.
 */
#include "meta/build/LoadingCastle.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"

TK_REGISTER_COMPONENT(LoadingCastle) {
  t.Field("fadeSeconds", &LoadingCastle::fadeSeconds).Field("holdSeconds", &LoadingCastle::holdSeconds);
  t.Field("isRunning", &LoadingCastle::isRunning);
  t.Runtime({"isRunning"});
}

void LoadingCastle::Awake() {
  if (!Instance) Instance = this;
  SetCover(0);
}

void LoadingCastle::SetCover(float alpha) {
  if (auto* group = GetComponent<tk::CanvasGroup>()) {
    group->SetAlpha(alpha);
    // Input is blocked from the first visible frame to the last, so nothing beneath can be pressed
    // mid-change.
    group->SetBlocksRaycasts(alpha > 0);
  }
}

void LoadingCastle::Run(std::function<void()> middle) {
  if (isRunning) return;
  isRunning = true;
  StartSequence(DoRun(std::move(middle)));
}

tk::Sequence LoadingCastle::DoRun(std::function<void()> middle) {
  for (float t = 0; t < fadeSeconds; t += scene() ? scene()->time().unscaledDeltaTime : 1.f / 60) {
    SetCover(std::min(1.f, t / fadeSeconds));
    co_await tk::NextFrame();
  }
  // The loop ends without drawing full alpha, so it is set here before the change happens.
  SetCover(1);
  if (middle) middle();
  co_await tk::WaitRealtime(holdSeconds);
  for (float t = fadeSeconds; t > 0; t -= scene() ? scene()->time().unscaledDeltaTime : 1.f / 60) {
    SetCover(std::max(0.f, t / fadeSeconds));
    co_await tk::NextFrame();
  }
  SetCover(0);
  isRunning = false;
}
