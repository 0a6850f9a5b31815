/*
 * Converts between modes and their names through one table indexed by the enumerator's number, so
 * the table must keep the enum's order.
 */
#include "state/GameMode.h"

namespace {
constexpr std::array<std::string_view, kGameModeCount> kNames = {"Block", "Dungeon", "Dig", "Tower",
                                                                  "Goblin", "Sword", "IQ"};
}

std::string_view GameModeName(GameMode mode) {
  int i = int(mode);
  return (i >= 0 && i < kGameModeCount) ? kNames[size_t(i)] : std::string_view{};
}

std::optional<GameMode> ParseGameMode(std::string_view name) {
  // The match is exact, including case: "Dig" gives mode 2, "dig" gives nothing.
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return GameMode(int(i));
  return std::nullopt;
}
