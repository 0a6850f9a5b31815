// The lands of build mode (data/Lands.json).
#include "fuzz/FuzzSupport.h"
#include "meta/build/LandData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  (void)LandDataList::Parse(fuzz::Bytes(data, size), "data/Lands.json");
  return 0;
}
