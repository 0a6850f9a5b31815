/*
 * Answers alpha and raycast questions for an object by walking from it up to the root, skipping
 * disabled groups.
 */
#include "platform/ui/CanvasGroup.h"

namespace tk {

TK_REGISTER_COMPONENT(CanvasGroup) {
  t.Field("alpha", &CanvasGroup::alpha).Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.Op("SetAlpha", &CanvasGroup::SetAlpha).Op("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

// Each group is clamped before multiplying, so a field outside 0 to 1 cannot brighten the branch;
// two groups at 0.5 give 0.25.
float CanvasGroup::EffectiveAlpha(const GameObject& o) {
  float a = 1;
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* g = p->GetComponent<CanvasGroup>(); g && g->enabled()) a *= Clamp01(g->alpha);
  return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* g = p->GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) return false;
  return true;
}

}  // namespace tk
