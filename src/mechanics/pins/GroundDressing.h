// GroundDressing: what makes a pin or rope level look like a place. Levels come in blocks of
// five, each block in one ground theme (meadow, desert, snow, cave, lava rock, then again), or in
// the theme a level names itself (NormalLevelMap.groundTheme). Dressing a play's live copy tints the field
// (the Ground piece), draws every wall as rock or earth with a top edge of grass, sand or snow and
// a few stones in it, and scatters a handful of small details over the field (tufts and flowers,
// cacti, snow mounds, crystals, glowing cracks) where they touch no crowd, badge, pin, rope, wall
// or other piece. Everything is made of shape renderers on the level's own objects, so a retry
// dresses its fresh copy the same way.
// The scatter is a pure function of the map and the level number (its own random generator: the
// game's draws are left alone), so the level checker places the same details and checks them.
// Stateless; main thread.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class GroundDressing {
 public:
  static constexpr int kThemes = 5;
  // Where details may lie: the screen's width and the height the heads-up panel leaves visible.
  static constexpr float kLeft = -2.3f, kRight = 2.3f, kBottom = -3.9f, kTop = 3.0f;

  // "meadow", "desert", "snow", "cave", "lava"; theme i of (i mod 5).
  static const char* Name(int theme);
  // The theme named `name`; -1 when no theme has that name.
  static int ThemeNamed(const std::string& name);
  // The theme of level `level` (1-based; below 1 reads as level 1): one per block of five.
  static int ThemeOf(int level);

  // One detail of the field: its kind (an index into the theme's details), where it lies and the
  // radius it keeps clear around its centre.
  struct Detail {
    int kind = 0;
    tk::Vec2 position;
    float radius = 0.2f;
    bool flip = false;
  };
  // The details of `map` (the authored map or a live copy) in `theme` for level `level`.
  static std::vector<Detail> Scatter(const tk::GameObject& map, int theme, int level);
  // The object drawing `detail` of `theme`, named "Detail<index>", at its position.
  static std::unique_ptr<tk::GameObject> MakeDetail(const Detail& detail, int theme, int index);

  // Dresses `map` in `theme`: field, walls and a "Details" object of scattered details. A map
  // with a "Details" object of its own (details placed by hand) keeps it and gets no scatter;
  // dressing a map twice changes nothing.
  static void Dress(tk::GameObject& map, int theme, int level);
};
