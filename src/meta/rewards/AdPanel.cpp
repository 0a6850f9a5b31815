/*
 * Fits the backdrop to the banner's strip by polling the reserved height in every LateUpdate, so
 * no one has to announce that a banner came or went.
 */
#include "meta/rewards/AdPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

TK_REGISTER_COMPONENT(AdPanel) {
  t.Field("backdrop", &AdPanel::backdrop);
  t.Op("IsShown", &AdPanel::IsShown);
}

void AdPanel::Awake() {
  if (!Instance) Instance = this;
  if (!backdrop) backdrop = gameObject()->Find("Backdrop");
  if (!backdrop) tk::Log::Error("ads", gameObject()->Path() + ": no Backdrop under the ad panel");
}

void AdPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool AdPanel::IsShown() const { return backdrop && backdrop->activeSelf(); }

void AdPanel::LateUpdate() {
  if (!backdrop) return;
  const float strip = tk::Canvas::reservedBottom;
  // Switches only when the state differs from what the strip asks for.
  if (backdrop->activeSelf() != (strip > 0)) backdrop->SetActive(strip > 0);
  if (strip <= 0) return;
  // The canvas lays its screens out above the strip: the backdrop hangs below that bottom edge.
  if (auto* rt = backdrop->GetComponent<tk::RectTransform>()) {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    // With the pivot on its top edge, the backdrop hangs from the parent's bottom: a strip of 100
    // covers 0 down to -100.
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, strip};
  }
}
