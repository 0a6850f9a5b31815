/*
 * Lets one menu at a time claim the home screen: isStarted is the lock, and a second claim fails
 * until ReleaseHome clears it.
 */
#include "meta/selection/SelectionFlags.h"

#include "ui/home/Home.h"

bool SelectionFlags::TakeHome() {
  Home* home = Home::Instance;
  if (!home) return true;
  if (home->isStarted) return false;
  home->isStarted = true;
  home->isQuitActive = true;
  return true;
}

void SelectionFlags::ReleaseHome() {
  if (Home* home = Home::Instance) {
    home->isStarted = false;
    home->isQuitActive = false;
  }
}
