// The sound table (data/SoundTable.json), read as the game reads it, from the assets folder; the
// clips it names are the shipped ones (no audio device: nothing is played).
#include "fuzz/FuzzSupport.h"
#include "presentation/sound/SoundTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  fuzz::PutAsset("data/SoundTable.json", fuzz::Bytes(data, size));
  SoundTable table(nullptr);
  (void)table.Load("data/SoundTable.json");
  return 0;
}
