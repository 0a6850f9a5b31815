// The hint list (data/HintList.json).
#include "fuzz/FuzzSupport.h"
#include "mechanics/hints/HintList.h"

// Parses the input into a HintList made for this run, so no hints carry over.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  HintList list;
  (void)list.Parse(fuzz::Bytes(data, size), "data/HintList.json");
  return 0;
}
