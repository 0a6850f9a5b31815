// A short buzz of the device. The desktop has no vibration motor: a request is logged and counted,
// and does nothing at all while the saved "Vibration" setting is 0 (the settings dialog's switch).
// Static, main thread only.
#pragma once

class Vibration {
 public:
  Vibration() = delete;
  // Asks for one buzz; honoured (logged and counted) only when "Vibration" is on.
  static void Vibrate();
  // Whether the saved setting allows vibration (default on, also without a store).
  static bool IsEnabled();
  // Buzzes honoured since start (tests).
  static int Count() { return count_; }
  static void ResetCount() { count_ = 0; }

 private:
  static inline int count_ = 0;
};
