// The one seam through which battle code plays sounds and visual effects. By default the hooks
// go to the sound manager and the effect pool (when they exist in the scene); tests replace them
// to listen. An unset hook makes its call a logged no-op.
//
// Calls routed here: SoundManager.PlaySFX (by SFX id, volume, delay; through the asker's level
// context, whose Sounds a test sets to listen) and the clip overload
// (sound-clip fields of the boss and the archer), EffectManager.Get(type) + play at a position,
// and the random sound of a kind from the crowd registry of the asker's play (GroupManager.PlayRandomSFX,
// reached through the play's level context).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tk {
class Component;
}

class BattleFx {
 public:
  // SFX ids used by battle code (values of the sound table's SFX enumeration).
  static constexpr int kSfxSmoke = 21;
  // Effect types used by battle code.
  static constexpr int kEffectPoof = 0;
  static constexpr int kEffectHit = 2;
  static constexpr int kEffectLevelUp = 3;
  static constexpr int kEffectPrincessWin = 6;
  static constexpr int kEffectVanish = 13;
  static constexpr int kEffectFightWon = 4;
  // Kinds of random group sounds (the registry's SFXType).
  static constexpr int kRandomBattle = 0;
  static constexpr int kRandomWin = 1;
  static constexpr int kRandomStart = 2;
  static constexpr int kRandomHurt = 3;
  static constexpr int kRandomPoison = 4;
  static constexpr int kRandomFightWon = 5;

  static std::function<void(const std::string& clip, float vol, float delay)> playClip;
  static std::function<void(int type, tk::Vec2 pos)> playEffect;
  // An effect drawn from one point to another (the hammer's lightning).
  static std::function<void(int type, tk::Vec2 from, tk::Vec2 to)> playEffectTo;
  // Default: the random sound of the kind from the registry of `asker`'s play (a missing
  // registry is logged by the level context).
  static std::function<void(const tk::Component& asker, int kind)> playRandomSfx;
  // Default: the sound set's level-up clip at volume 1.
  static std::function<void()> playLevelUp;
  // The sound table's crowd pool of a kind ("Battle", "Hurt", ...) as clip names for PlayClip.
  // Default: the sound manager's table; empty without one.
  static std::function<std::vector<std::string>(const std::string& kind)> crowdSounds;

  // Main thread; any time. A sound of a piece of a level goes through its play's level context
  // (dropped once the play is replaced); outside a level, straight to the sound manager.
  static void PlaySfx(const tk::Component& asker, int sfx, float vol, float delay = 0);
  // `clip` is a clip name of the sound table; an empty name plays nothing.
  static void PlayClip(const std::string& clip, float vol, float delay = 0);
  static void PlayEffect(int type, tk::Vec2 pos);
  static void PlayEffectTo(int type, tk::Vec2 from, tk::Vec2 to);
  static void PlayRandomSfx(const tk::Component& asker, int kind);
  static void PlayLevelUp();
  static std::vector<std::string> CrowdSounds(const std::string& kind);
};
