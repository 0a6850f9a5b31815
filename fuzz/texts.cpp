// A language's text table (texts/<code>.json).
#include "fuzz/FuzzSupport.h"
#include "platform/text/Localization.h"

// Loads the input as the "en" table of a fresh Localization; a refused table still returns 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  tk::Localization texts;
  (void)texts.LoadTable("en", fuzz::Bytes(data, size), "texts/en.json");
  return 0;
}
