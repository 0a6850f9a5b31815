/*
 * Makes a quick message that no screen would receive show up as a logged error.
 */
#include "mechanics/levels/LevelScreens.h"

#include "platform/core/Log.h"

void LevelScreens::ShowQuickMessage(const std::string& key, bool offerRetry) {
  if (quickMessage.Count() == 0) {
    tk::Log::Error("levels", "quick message " + key + " not shown: no screen answers it");
    return;
  }
  quickMessage.Raise(key, offerRetry);
}
