/*
 * Checks the saved switch before counting and logging a request, so refused requests leave the
 * count unchanged.
 */
#include "ui/Vibration.h"

#include "platform/core/Log.h"
#include "platform/save/PreferenceStore.h"
#include "state/PrefInfo.h"

bool Vibration::IsEnabled() {
  tk::PreferenceStore* store = tk::PreferenceStore::Current();
  return !store || store->GetInt(PrefInfo::kVibration, 1) != 0;
}

void Vibration::Vibrate() {
  if (!IsEnabled()) return;
  ++count_;
  tk::Log::Debug("ui", "vibrate (the desktop has no vibration motor)");
}
