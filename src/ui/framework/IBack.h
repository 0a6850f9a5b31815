// What the device's back key does for an object on the back-button stack (a panel closes).
// Implementers are scene components that outlive their time on the stack; the stack drops
// entries whose component has been destroyed.
#pragma once

class IBack {
 public:
  virtual ~IBack() = default;
  // Called by BackButtonController::Back after this object was popped off the stack.
  virtual void OnBack() = 0;
};
