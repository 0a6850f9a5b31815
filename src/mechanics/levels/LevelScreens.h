// LevelScreens: what the level maps and the pieces of a level tell the screens above them, as
// signals the screens answer (the heads-up panel, ui/GameUI, subscribes when it wakes):
// - contextMade: a play's level context is ready; the heads-up panel joins it as its collaborator
//   (a play without one logs when a figure asks for the panel);
// - levelShown: a level was set up; the heads-up panel resets its scroll and bars;
// - hintsChanged: the hint count changed; the heads-up panel shows the new amount;
// - quickMessage: a short message by text key (with offerRetry it stays and offers Retry).
// A quick message with nobody to answer it is a logged error. Main thread.
#pragma once
#include <string>

#include "platform/core/Signal.h"

class LevelContext;

class LevelScreens {
 public:
  LevelScreens() = delete;

  static inline tk::Signal<LevelContext&> contextMade;
  static inline tk::Signal<> levelShown;
  static inline tk::Signal<> hintsChanged;
  static inline tk::Signal<const std::string&, bool> quickMessage;

  // Raises quickMessage; logs an error naming the key when nobody answers.
  static void ShowQuickMessage(const std::string& key, bool offerRetry);
};
