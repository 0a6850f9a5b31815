// The achievements table (data/Achievements.json).
#include "fuzz/FuzzSupport.h"
#include "meta/achievements/AchievementDataScripableObject.h"

// Parses the whole input as the table's text and drops the result, since refused input is no
// finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  (void)AchievementDataScripableObject::Parse(fuzz::Bytes(data, size), "data/Achievements.json");
  return 0;
}
