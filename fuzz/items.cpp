// The skin catalogue (data/ItemList.json).
#include "fuzz/FuzzSupport.h"
#include "meta/shop/ItemList.h"

// Parses the input into an ItemList made for this run and drops the outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  ItemList list;
  (void)list.Parse(fuzz::Bytes(data, size), "data/ItemList.json");
  return 0;
}
