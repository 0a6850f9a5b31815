// The game's named sounds: effects and the music tracks (`theme` in levels, `menutheme` on the
// home screen, `buildTheme` in build mode). The sound table maps each name to a clip; scene files
// and automation name them by their enumerator name ("popUpOpen").
#pragma once
#include <optional>
#include <string_view>

#include "platform/core/FieldCodec.h"

enum class SFX {
  clickSFX = 0, theme = 1, popUpOpen = 2, popUpClose = 3, backhome = 4, nextLevel = 5, openGame = 6,
  restart = 7, endgame = 8, endgamefail = 9, firework = 10, clap = 11, purchase = 12, win1 = 13, win2 = 14,
  lose1 = 15, lose2 = 16, pinBlock = 17, lavaAppear = 18, dragpin = 19, menutheme = 20, smoke = 21,
  slice = 22, drop = 23, bodydropchest = 24, switchpad = 25, ice = 26, trap = 27, poisonAppear = 28,
  buttonAppear = 29, correct = 30, wrong = 31, water = 32, thundercharge = 33, thunderstorm = 34,
  lightningzap = 35, buildTheme = 36, teleport1 = 37, teleport2 = 38, comboSlice = 39,
};

constexpr int kSFXCount = 40;

// "clickSFX", "theme", ...; "" for a number outside the list. Usable at any time.
std::string_view SFXName(SFX id);
// The id of an enumerator name, or nothing.
std::optional<SFX> ParseSFX(std::string_view name);

TK_ENUM(SFX, "clickSFX", "theme", "popUpOpen", "popUpClose", "backhome", "nextLevel", "openGame", "restart",
        "endgame", "endgamefail", "firework", "clap", "purchase", "win1", "win2", "lose1", "lose2", "pinBlock",
        "lavaAppear", "dragpin", "menutheme", "smoke", "slice", "drop", "bodydropchest", "switchpad", "ice", "trap",
        "poisonAppear", "buttonAppear", "correct", "wrong", "water", "thundercharge", "thunderstorm", "lightningzap",
        "buildTheme", "teleport1", "teleport2", "comboSlice")
