// Whether the platform reports a network at all: the facade asks before it requests an ad.
// An implementation talks only to addresses given in the services settings (none by default);
// tests use loopback addresses only. Owned by MasterControl; called on the main thread.
#pragma once

class IConnectivity {
 public:
  virtual ~IConnectivity() = default;
  // False only when the platform knows there is no network; a cheap call, made per request.
  virtual bool IsNetworkAvailable() const = 0;
};
