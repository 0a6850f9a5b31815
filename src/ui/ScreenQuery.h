// What the player sees now: the screens shown, bottom first, by name. Read by the soak's
// dead-screen check and by scripts ("call ScreenQuery Shown").
//
// Entries: "Loader" (the loader scene), "Loading" (the main scene's start-up cover), "Home",
// "Level" (a level in play with its heads-up panel), "RewardedAd" / "InterstitialAd" (a
// full-screen ad), then every panel shown (its object active, closing animations included) by
// its object's name in the registry's order. The heads-up panel is folded into "Level"; shown
// without a level in play it is listed as "GameUI". A level in play without its heads-up panel
// is no entry: the player has nothing to press there.
#pragma once
#include <string>
#include <vector>

namespace tk {
class GameObject;
class Scene;
}

class ScreenQuery {
 public:
  // The screens shown in `scene` now (empty: nothing the player could act on).
  static std::vector<std::string> ShownIn(tk::Scene& scene);
  // The same for the running game's scene (the automation operation).
  static std::vector<std::string> Shown();
  // Whether the game takes presses on this world object: a pin, a route platform or arrow, a
  // level's tap button (what the soak aims at in a level).
  static bool IsPressable(const tk::GameObject& object);
  // Whether a list of shown screens leaves the player nothing: no entry at all.
  static bool IsDead(const std::vector<std::string>& shown) { return shown.empty(); }
};
