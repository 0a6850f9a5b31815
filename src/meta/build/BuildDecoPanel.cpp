/*
 * Opens and closes the decoration strip over build mode. SetUp stops island dragging and hides the
 * bottom bar, and Deactive reverses both, so the two must stay matched. Closing also refreshes the
 * build notices, since a purchase may have changed them.
 */
#include "meta/build/BuildDecoPanel.h"

#include "meta/build/DecoBuyButton.h"
#include "meta/build/GameUI_Build.h"
#include "platform/core/GameObject.h"

TK_REGISTER_COMPONENT(BuildDecoPanel) { t.Op("SetUp", &BuildDecoPanel::SetUp); }

tk::Status BuildDecoPanel::PostInit() {
  Instance = this;
  tk::Ref<tk::GameObject> strip;
  return BindObject("Box/Strip", strip);
}

void BuildDecoPanel::SetUp() {
  if (GameUI_Build::Instance) {
    // With a build screen present, the strip opens only while that screen is open.
    if (!GameUI_Build::Instance->IsOpen()) return;
    GameUI_Build::Instance->SetDrag(false);
    if (GameUI_Build::Instance->bottom) GameUI_Build::Instance->bottom->SetActive(false);
  }
  Show();
}

void BuildDecoPanel::Deactive() {
  DialogPanel::Deactive();
  if (GameUI_Build::Instance) {
    GameUI_Build::Instance->SetDrag(true);
    if (GameUI_Build::Instance->bottom) GameUI_Build::Instance->bottom->SetActive(true);
    GameUI_Build::Instance->RefreshNotices();
  }
}

bool BuildDecoPanel::AnyToBuy() {
  // Without a panel there is no strip to inspect, so nothing is reported as buyable.
  if (!Instance) return false;
  if (tk::GameObject* strip = Instance->gameObject()->Find("Box/Strip"))
    for (const auto& child : strip->children())
      if (auto* b = child->GetComponent<DecoBuyButton>(); b && !b->Owned()) return true;
  return false;
}
