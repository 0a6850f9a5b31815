/*
 * Wraps the base panel's opening and closing so that the build controls are off exactly while the
 * map is up. Both overrides must end in the base call, and a missing heads-up or ScrollBack is
 * skipped.
 */
#include "meta/selection/MapPanel.h"

#include "presentation/camera/ScrollBack.h"

TK_REGISTER_COMPONENT(MapPanel) { t.Field("buildHud", &MapPanel::buildHud); }

tk::Status MapPanel::PostInit() {
  Instance = this;
  return {};
}

void MapPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MapPanel::Show() {
  if (buildHud) buildHud->SetActive(false);
  if (ScrollBack::Instance) ScrollBack::Instance->active = false;
  Panel::Show();
}

void MapPanel::Close() {
  if (buildHud) buildHud->SetActive(true);
  if (ScrollBack::Instance) ScrollBack::Instance->active = true;
  Panel::Close();
}
