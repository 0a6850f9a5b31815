// The single entry point for sound: one-shot effects (now or after a delay), a looping music
// track with cross-fades, a looping ambience and the lava loop. Its four players are the
// AudioPlayer components of its first four children, in this order: sfxPlayer, musicPlayer,
// lavaSource (with its own looping clip), ambiencePlayer. The sound table's clips start rendering
// on a worker thread when the manager awakes (assets/prefabs/SoundManager.json builds one); the
// table loads on the first frame after they are ready, or at once when something asks for a sound
// before (that call then waits for the worker). The first manager created registers
// itself as Instance; Instance is cleared when it is destroyed. Effects follow isSFXEnabled (the
// settings panel switches it); music follows the saved "MusicOn".
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "presentation/sound/AudioPlayer.h"
#include "presentation/sound/SoundTable.h"

class SoundManager : public tk::Component {
  TK_COMPONENT(SoundManager, tk::Component)
 public:
  using Clip = std::shared_ptr<tk::AudioClip>;
  static inline SoundManager* Instance = nullptr;
  // Sound effects on or off for this run: the settings panel switches it, the manager and the
  // small sources read it.
  static inline bool isSFXEnabled = true;
  ~SoundManager() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  // Fields: the table file, the players (taken from the children at Awake), and whether a music
  // cross-fade is running.
  std::string soundTablePath{SoundTable::kPath};
  tk::Ref<AudioPlayer> sfxPlayer, musicPlayer, lavaSource, ambiencePlayer;
  bool isChanging = false;
  // Names of the last kRecentSFX effects handed to sfxPlayer, oldest first (automation and tests
  // read what was heard).
  static constexpr size_t kRecentSFX = 32;
  std::vector<std::string> recentSFX;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The table (loaded on first use after Awake; empty before Awake). Lives as long as this manager.
  SoundTable& soundTable() { return Table(); }
  // Whether the table has loaded (false from Awake until its clips are ready or first asked for).
  bool TableLoaded() const { return !tableDue_; }
  // Errors of the table's load (empty when it loaded cleanly); loads it first when needed.
  const std::vector<tk::Error>& loadErrors() {
    Table();
    return loadErrors_;
  }
  // A clip by reference ("sounds/arrow") for clip fields of scene objects; null when it does not
  // build (logged once).
  Clip GetClipByPath(std::string_view reference);

  // Effects. Nothing plays when the clip is missing or effects are off. Delay 0 plays a one-shot
  // on sfxPlayer at `vol` now; a delay plays it after `delay` game seconds at `vol` + 0.15.
  void PlaySFX(SFX name, float vol = 1, float delay = 0);
  void PlaySFX(const Clip& clip, float vol = 1, float delay = 0);
  // PlaySFX by clip reference (automation and clip fields given as paths).
  void PlayClip(const std::string& reference, float vol, float delay);
  void PlayClickSFX();
  // The lava loop (only when effects are on) / stops it when playing.
  void PlayLavaSource();
  void StopLava();
  // Stops sfxPlayer's own voice and the lava loop.
  void StopSFX();

  // Ambience: plays `clip` looped at `vol` when effects are on and it is not already the current
  // ambience. StopFadeAmbience stops every timed sequence of the manager (pending delayed effects
  // and music fades) and fades the ambience out.
  void PlayAmbience(const Clip& clip, float vol);
  void StopAmbience();
  void StopFadeAmbience();

  // Music. PlayMusic starts a track when none plays (paused at once when "MusicOn" is not 1);
  // when one plays, it changes to the named track with a cross-fade.
  void PlayMusic(SFX name, float vol);
  void PlayMusic(const Clip& clip, float vol);
  // Changes the track (nothing when "MusicOn" is not 1): the same track only changes volume;
  // another cross-fades (one cross-fade at a time, later ones wait), or with noFade switches at
  // once, keeping the playback position with useTime.
  void ChangeMusic(SFX name, float vol, bool noFade, bool useTime);
  bool IsMusicPlaying() const;
  // Lowers the playing music to 0.1 (it keeps playing).
  void StopMusic();
  void PauseMusic();
  // Playing: volume 0.5; paused: continues.
  void ContinueMusic();
  // Sets the music volume and returns the previous one.
  float ChangeVolumn(float vol);

 private:
  tk::Sequence DoPlaySFX(Clip clip, float vol, float delay);
  tk::Sequence DoChangeMusic(Clip clip, float vol);
  tk::Sequence DoFadeAmbience();
  SoundTable& Table();  // loads the table when Awake started it and it has not loaded yet
  bool EffectsOn() const;
  void PlayNow(const Clip& clip, float vol);
  bool MusicOn() const;

  std::unique_ptr<SoundTable> soundTable_ = std::make_unique<SoundTable>(nullptr);
  std::vector<tk::Error> loadErrors_;
  bool tableDue_ = false;  // Awake started the table; it loads on first use
};
