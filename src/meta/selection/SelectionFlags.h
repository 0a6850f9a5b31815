// SelectionFlags: what every selection menu does with the home screen's busy flags (opening:
// refuse while busy, else set isStarted and isQuitActive; closing: clear both). Stateless;
// callable at any time. (Panels bind their children with ScreenBinding.)
#pragma once

class SelectionFlags {
 public:
  SelectionFlags() = delete;
  // False when the home screen is busy; else marks it busy (also true without a home screen).
  static bool TakeHome();
  static void ReleaseHome();
};
