/*
 * Runs the build screen: it binds the heads-up, refreshes the notices, opens the two panels and
 * moves the island. SetDrag is the shared gate, switching the scroll area and the controller's
 * active flag together; the panel buttons and the back key check that flag before acting. PostInit
 * stores the island's resting position, from which ScrollTo measures and to which HideNow returns.
 */
#include "meta/build/GameUI_Build.h"

#include <cmath>

#include "meta/build/BuildModeController.h"
#include "meta/build/BuildDecoPanel.h"
#include "meta/build/BuildModePanel.h"
#include "platform/core/GameObject.h"
#include "platform/save/PreferenceStore.h"
#include "state/PrefInfo.h"
#include "ui/framework/BackButtonController.h"

TK_REGISTER_COMPONENT(GameUI_Build) {
  t.Op("SetUp", &GameUI_Build::SetUp).Op("OpenBuildPanel", &GameUI_Build::OpenBuildPanel).Op("GoHome", &GameUI_Build::GoHome);
  t.Op("OpenDecoPanel", &GameUI_Build::OpenDecoPanel);
}

tk::Status GameUI_Build::PostInit() {
  Instance = this;
  tk::Status status;
  // All bindings are tried even after a failure; the first failure is the one returned.
  for (tk::Status s : {BindObject("Bottom/BuildButton/Notice", upgradeNoticeObj), BindObject("Bottom/Hand", handTut),
                       BindObject("Bottom", bottom), Bind("Island", island),
                       BindObject("Bottom/DecoButton/Notice", buyNoticeObj)})
    if (!s && status) status = s;
  // Must be read before anything scrolls the island, as it is the zero point for ScrollTo and
  // HideNow.
  if (island && island->content) start_ = island->content->anchoredPosition;
  // Comes last, when Instance and the island are already set for whatever Init reaches.
  if (auto* controller = GetComponent<BuildModeController>()) controller->Init();
  return status;
}

void GameUI_Build::OnDisable() {
  // Left without closing (the play-normal prompt switches the screen off): off the back stack.
  if (BackButtonController::Instance) BackButtonController::Instance->UnRegister(this);
  isShowing = false;
}

void GameUI_Build::SetUp() {
  Show();
  if (bottom) bottom->SetActive(true);
  SetDrag(true);
  RefreshNotices();
}

void GameUI_Build::RefreshNotices() {
  tk::PreferenceStore* store = tk::PreferenceStore::Current();
  // BuildModePanel::SetUp writes this preference, so the hand stays away from the first opening of
  // the list on. Without a store it is hidden.
  if (handTut) handTut->SetActive(store && store->GetInt(PrefInfo::kFirstNoticeBuy, 0) == 0);
  if (upgradeNoticeObj)
    upgradeNoticeObj->SetActive(BuildModeController::Instance && BuildModeController::Instance->AnyUpgrade());
  if (buyNoticeObj) buyNoticeObj->SetActive(BuildDecoPanel::AnyToBuy());
}

void GameUI_Build::OpenBuildPanel() {
  // An active flag that is off means a panel is open or the island is being moved, so a second
  // panel can't open on top.
  if (!IsOpen() || (BuildModeController::Instance && !BuildModeController::Instance->active)) return;
  if (BuildModePanel::Instance) BuildModePanel::Instance->SetUp();
}

void GameUI_Build::OpenDecoPanel() {
  if (!IsOpen() || (BuildModeController::Instance && !BuildModeController::Instance->active)) return;
  if (BuildDecoPanel::Instance) BuildDecoPanel::Instance->SetUp();
}

void GameUI_Build::GoHome() {
  if (!IsOpen()) return;
  if (BuildModeController::Instance) BuildModeController::Instance->GoHome();
}

void GameUI_Build::OnBack() {
  // The first back key only hides the hand; registering again lets the next one reach this screen.
  if (handTut && handTut->activeSelf()) {
    handTut->SetActive(false);
    if (BackButtonController::Instance) BackButtonController::Instance->Register(this, false);
    return;
  }
  // While a panel or build animation holds the island the key is swallowed, but the screen stays
  // registered.
  if (BuildModeController::Instance && !BuildModeController::Instance->active) {
    if (BackButtonController::Instance) BackButtonController::Instance->Register(this, false);
    return;
  }
  GoHome();
  // Stays on the stack until the transition closes it.
  if (gameObject()->activeSelf() && BackButtonController::Instance) BackButtonController::Instance->Register(this, false);
}

void GameUI_Build::HideNow() {
  if (BackButtonController::Instance) BackButtonController::Instance->UnRegister(this);
  if (island && island->content) island->content->anchoredPosition = start_;
  gameObject()->SetActive(false);
  isShowing = false;
}

void GameUI_Build::SetDrag(bool on) {
  // Both parts matter: the scroll area handles the dragging, while LandSpot::Collect and
  // IslandZoom look only at the flag.
  if (island) island->SetEnabled(on);
  if (BuildModeController::Instance) BuildModeController::Instance->active = on;
}

void GameUI_Build::ScrollTo(LandSpot& spot) {
  auto* r = spot.gameObject()->GetComponent<tk::RectTransform>();
  if (!r || !island || !island->content) return;
  // The content moves opposite to the spot: from a start of (0, 0), a spot at (300, -200) gives
  // the target (-300, 200). The present scroll position plays no part.
  StartSequence(DoScroll(start_ - r->anchoredPosition));
}

tk::Sequence GameUI_Build::DoScroll(tk::Vec2 target) {
  tk::RectTransform* content = island ? island->content.get() : nullptr;
  // The distance shrinks to 0.8 of itself each frame, so 1000 units fall below 0.1 after 42
  // frames. The limit of 90 ends the loop if the target can't be reached.
  for (int frame = 0; content && frame < 90; ++frame) {
    const tk::Vec2 d = target - content->anchoredPosition;
    if (std::hypot(d.x, d.y) <= 0.1f) break;
    content->anchoredPosition = content->anchoredPosition + d * 0.2f;
    co_await tk::NextFrame();
    // Looked up again after the wait, because the island may have gone in the meantime.
    content = island ? island->content.get() : nullptr;
  }
}
