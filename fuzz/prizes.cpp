// The prize tables of the daily gift and the wheel (data/DailyRewards.json, SpinRewards.json)
// and of the crates (data/CratePrizes.json); the first input byte picks the reader.
#include "fuzz/FuzzSupport.h"
#include "meta/gifts/PrizeInfo.h"
#include "meta/gifts/RewardTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  const std::string_view text = fuzz::Bytes(data + 1, size - 1);
  if (data[0] % 2) (void)PrizeInfo::Parse(text, "data/CratePrizes.json");
  else (void)RewardTable::Parse(text, "data/DailyRewards.json");
  return 0;
}
