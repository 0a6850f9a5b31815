// The sound table (assets/data/SoundTable.json): which clip plays for each named sound, and the
// pools the game draws from (coins, kills, wins, losses, level-ups). Clips are built through the
// table's ClipLibrary when the table loads. Owned by the SoundManager; lives as long as it.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Result.h"
#include "presentation/sound/ClipLibrary.h"
#include "presentation/sound/Sound.h"

namespace tk {
class AudioSystem;
}

class SoundTable {
 public:
  using Clip = std::shared_ptr<tk::AudioClip>;
  static constexpr std::string_view kPath = "data/SoundTable.json";

  // `audio` may be null (silent clips). The table starts empty.
  explicit SoundTable(tk::AudioSystem* audio);

  // Reads a table file and builds every clip it names. Each bad entry is an Error naming the
  // file and the field ("clips[3].clip"), logged and returned; everything else still loads, so
  // the game goes on with what it has. Replaces what an earlier Load read.
  std::vector<tk::Error> Load(std::string_view resourcePath = kPath);

  // Every clip reference a table file names (entries and pools, each once); empty when the file
  // does not read. Load reports what is wrong with it.
  static std::vector<std::string> References(std::string_view resourcePath = kPath);

  // The clip of the last `clips` entry with this name; null when there is none.
  Clip GetClip(SFX name) const;
  // killClips[id]; null when out of range.
  Clip GetKillClip(int id) const;
  // A uniformly random element of the pool (tk::Random::Global()); null when the pool is empty.
  Clip GetWinClip() const { return Pick(winClips); }
  Clip GetSmallWinClip() const { return Pick(smallWinClips); }
  Clip GetLoseClip() const { return Pick(loseClips); }
  Clip GetLevelUpClip() const { return Pick(levelUps); }
  Clip GetCoinClip() const { return Pick(coinClips); }
  Clip GetCoinDestroyClip() const { return Pick(coinDestroyClips); }

  // The clips of references that are not in the table (clip fields of scene objects).
  ClipLibrary& Library() { return *library_; }

  std::vector<Sound> clips;
  // The crowds' sound pools by kind ("Battle", "Win", "Start", "Hurt", "Poison", "FightWon"): clip
  // references the crowd registry draws from when its level gives it none. Each one built.
  std::map<std::string, std::vector<std::string>> crowdSounds;
  static constexpr const char* kCrowdKinds[] = {"Battle", "Win", "Start", "Hurt", "Poison", "FightWon"};
  std::vector<Clip> coinClips, coinDestroyClips, killClips, winClips, smallWinClips, loseClips, levelUps;

 private:
  static Clip Pick(const std::vector<Clip>& pool);
  std::unique_ptr<ClipLibrary> library_;
};
