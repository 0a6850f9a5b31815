/*
 * Opens the crate room; false makes it take the home screen's busy latch.
 */
#include "meta/gifts/CrateRoomButton.h"

#include "meta/gifts/RandomCratePanel.h"

TK_REGISTER_COMPONENT(CrateRoomButton) { t.Op("Open", &CrateRoomButton::Open); }

void CrateRoomButton::Open() {
  if (RandomCratePanel::Instance) RandomCratePanel::Instance->SetUp(false);
}
