// IOnActivated: what a lever switches (a bridge, metal spikes). Called by Level::Active, in the
// order of the lever's objects; main thread.
#pragma once

class IOnActivated {
 public:
  virtual ~IOnActivated() = default;
  virtual void OnActivated() = 0;
};
