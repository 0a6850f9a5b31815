// The game's clock for dates (gift days, spin times, refills): a base date-time plus the seconds
// the frame loop has advanced. Headless runs set the base (--now) so every run is the same.
#pragma once
#include "platform/core/DateTime.h"

namespace tk {

class Clock {
 public:
  // Base + advanced seconds. When never set, the base is the machine's local time at first use.
  static DateTime Now();
  static void Set(DateTime base);    // also clears the advanced seconds
  static void Advance(double seconds);  // called by the frame loop with real time
  static void Reset();               // back to "never set" (tests)
};

}  // namespace tk
