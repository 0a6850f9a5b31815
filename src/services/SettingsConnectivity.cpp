/*
 * Answers the network question from a stored flag, without probing anything.
 */
#include "services/SettingsConnectivity.h"

bool SettingsConnectivity::IsNetworkAvailable() const { return online_; }
