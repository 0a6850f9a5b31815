// The seven modes of levels. Saved keys and level asset paths use the enumerator name.
#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/core/FieldCodec.h"

enum class GameMode { Block = 0, Dungeon = 1, Dig = 2, Tower = 3, Goblin = 4, Sword = 5, IQ = 6 };

constexpr int kGameModeCount = 7;

// "Block", "Dungeon", ... for a valid mode; "" for a number outside the seven.
std::string_view GameModeName(GameMode mode);
std::optional<GameMode> ParseGameMode(std::string_view name);

TK_ENUM(GameMode, "Block", "Dungeon", "Dig", "Tower", "Goblin", "Sword", "IQ")
