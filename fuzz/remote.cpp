// The remote configuration: the file is read into values, which are then checked as the game
// checks them before copying any (the pacing lists read as number lists).
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "services/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  auto values = RemoteConfig::Parse(fuzz::Bytes(data, size), "remote-config.json");
  if (!values) return 0;
  std::vector<std::string> errors;
  for (const auto& [key, value] : RemoteConfig::Validate(*values, "remote-config.json", errors)) {
    std::vector<int> list;
    std::string error;
    (void)RemoteConfig::ParseNumberList(value, 1, list, error);
  }
  return 0;
}
