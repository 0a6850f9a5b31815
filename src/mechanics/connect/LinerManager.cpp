// LinerManager: the rope registry and the rope hint; see LinerManager.h.
#include "mechanics/connect/LinerManager.h"

#include "battle/LevelContext.h"
#include "mechanics/connect/ConnectNode.h"
#include "mechanics/connect/Liner.h"
#include "mechanics/connect/TopHook.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
// Packs a rope end and an anchor into one number, which leaves room for anchor indices 0 to 99.
constexpr int kStepBase = 100;

// StepOf and ShowStep both list a play through this call, so an index written by one names the
// same object in the other.
template <class T>
std::vector<T*> InPlay(const tk::GameObject& play) {
  return play.GetComponentsInChildren<T>(true);
}

template <class T>
int IndexIn(const std::vector<T*>& all, const T* one) {
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == one) return int(i);
  return -1;
}
}  // namespace

// Instance stays null until the first call here.
LinerManager& LinerManager::GetInstance() {
  static LinerManager manager;
  Instance = &manager;
  return manager;
}

void LinerManager::Register(Liner* liner) {
  if (!liner) return;
  // The count is read before the rope is added, so the first rope gets index 0. SetColor wraps the
  // index when there are more ropes than tints.
  liner->SetColor(int(liners.size()));
  liners.emplace_back(liner);
}

// Restarts the tint count at 0; the dragged end and the hint are not touched.
void LinerManager::Clear() { liners.clear(); }

int LinerManager::StepOf(const TopHook& hook, const ConnectNode& node) {
  LevelContext* level = LevelContext::Find(hook);
  if (!level) return -1;
  const int end = IndexIn(InPlay<TopHook>(*level->gameObject()), &hook);
  const int anchor = IndexIn(InPlay<ConnectNode>(*level->gameObject()), &node);
  // The third end (index 2) and the eighth anchor (index 7) give 2 × 100 + 7 = 207.
  return end < 0 || anchor < 0 ? -1 : end * kStepBase + anchor;
}

void LinerManager::ShowStep(bool on) {
  if (!hintPlay_ || hintSteps_.empty()) return;
  const int step = hintSteps_.front();
  const auto hooks = InPlay<TopHook>(*hintPlay_);
  const auto nodes = InPlay<ConnectNode>(*hintPlay_);
  // Undoes StepOf: 207 gives end 2 and anchor 7.
  const int end = step / kStepBase, anchor = step % kStepBase;
  // The sign needs its own test, since -1 / 100 is 0 and would pass as an end.
  if (step < 0 || end >= int(hooks.size()) || anchor >= int(nodes.size())) {
    tk::Log::Warn("connect", "hint step " + std::to_string(step) + " names no rope end and anchor of the level");
    return;
  }
  hooks[size_t(end)]->SetHint(on);
  nodes[size_t(anchor)]->SetHint(on);
}

void LinerManager::ShowHint(tk::GameObject& play, const std::vector<int>& steps) {
  // The old step is switched off while hintPlay_ and hintSteps_ still describe it; after the
  // assignments its end and anchor could not be found.
  ShowStep(false);
  hintPlay_ = &play;
  hintSteps_ = steps;
  ShowStep(true);
}

// Only the step now shown moves the hint on; hooking another end or anchor leaves it as it is.
void LinerManager::OnHooked(TopHook& hook, ConnectNode& node) {
  if (!hintPlay_ || hintSteps_.empty() || StepOf(hook, node) != hintSteps_.front()) return;
  // ShowStep reads the front of the list, so the pulse is cleared before the step is erased. After
  // the last step the list is empty and the second call does nothing.
  ShowStep(false);
  hintSteps_.erase(hintSteps_.begin());
  ShowStep(true);
}
