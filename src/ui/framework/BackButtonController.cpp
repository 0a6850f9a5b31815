/*
 * Keeps open panels in a stack and sends each accepted back press to the top one, or to the
 * fallback when none is open. Two independent gates guard the key: canBack, switched off by
 * Register and restored by SetBack, and timer, which spaces out presses. Owned entries can die at
 * any time, so the methods prune or skip dead ones before using them.
 */
#include "ui/framework/BackButtonController.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"

TK_REGISTER_COMPONENT(BackButtonController) {
  t.Field("canBack", &BackButtonController::canBack).Field("timeBetweenBack", &BackButtonController::timeBetweenBack);
  t.Field("timer", &BackButtonController::timer);
  t.Op("SetBack", &BackButtonController::SetBack).Op("Back", &BackButtonController::Back);
  t.Op("StackSize", &BackButtonController::StackSize);
  t.Runtime({"timer"});
}

void BackButtonController::Awake() {
  // Reachable as soon as it exists: panels may open before the first Start.
  Instance = this;
}

void BackButtonController::Start() {
  Instance = this;
  // A panel registered before Start keeps its lock on the key.
  if (stack_.empty()) canBack = true;
}

void BackButtonController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void BackButtonController::Prune() {
  std::erase_if(stack_, [](const Entry& e) { return !e.alive(); });
}

bool BackButtonController::Contains(IBack* panel) const {
  return std::any_of(stack_.begin(), stack_.end(), [&](const Entry& e) { return e.alive() && e.back == panel; });
}

std::vector<IBack*> BackButtonController::Stack() const {
  std::vector<IBack*> out;
  for (const Entry& e : stack_)
    if (e.alive()) out.push_back(e.back);
  return out;
}

IBack* BackButtonController::Top() const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
    if (it->alive()) return it->back;
  return nullptr;
}

void BackButtonController::Register(IBack* panel, bool setBackManually) {
  if (!panel || Contains(panel)) return;
  Prune();
  Entry e;
  e.back = panel;
  if (auto* c = dynamic_cast<tk::Component*>(panel)) {
    e.owner = c;
    e.owned = true;
  }
  stack_.push_back(std::move(e));
  canBack = false;
  // One pending re-enable at a time: the key stays off for the full second after the latest
  // opening, and a panel that re-enables it itself is not overtaken by an earlier wait.
  if (setBackRun_) StopSequence(setBackRun_);
  // Zero means no wait is pending.
  setBackRun_ = 0;
  if (!setBackManually) setBackRun_ = StartSequence(DoSetBack());
}

tk::Sequence BackButtonController::DoSetBack() {
  co_await tk::WaitRealtime(kBackLockSeconds);
  // Cleared first, so a later Register does not try to stop a wait that has already finished.
  setBackRun_ = 0;
  SetBack();
}

void BackButtonController::UnRegister(IBack* panel) {
  Prune();
  if (!stack_.empty() && stack_.back().back == panel) stack_.pop_back();
}

void BackButtonController::SetFallback(IBack* back, tk::Component* owner) {
  // Starts from an empty entry so that no earlier owner decides whether the new fallback is alive.
  // Without an owner it stays valid until replaced.
  fallback_ = {};
  fallback_.back = back;
  if (owner) {
    fallback_.owner = owner;
    fallback_.owned = true;
  }
}

void BackButtonController::Back() {
  Prune();
  if (stack_.empty()) {
    if (fallback_.alive()) fallback_.back->OnBack();
    return;
  }
  IBack* top = stack_.back().back;
  // Popped before the call, so OnBack sees the stack without this panel and may register another
  // one.
  stack_.pop_back();
  top->OnBack();
}

void BackButtonController::Update() {
  if (canBack && timer <= 0 && tk::Input::BackPressed()) {
    Back();
    timer = timeBetweenBack;
  }
  // Also runs in the frame of the press, so a timer just set to 0.5 loses that frame's time at
  // once.
  if (timer > 0) timer -= scene()->time().unscaledDeltaTime;
}
