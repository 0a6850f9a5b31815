// The desktop's connectivity report: the "network" setting ("online" by default, "offline" to
// play the no-network paths). It contacts no address. Owned by MasterControl.
#pragma once
#include "services/IConnectivity.h"

class SettingsConnectivity : public IConnectivity {
 public:
  explicit SettingsConnectivity(bool online) : online_(online) {}
  bool IsNetworkAvailable() const override;
  // Changes the report (tests and the automation's network switch).
  void SetOnline(bool online) { online_ = online; }

 private:
  bool online_;
};
