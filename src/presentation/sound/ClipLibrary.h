// Where the game's clips come from: a clip reference is a resource path, either an authored
// sound file ("sounds/arrow.ogg", "sounds/step.wav") or a sound description without extension
// ("sounds/click" reads assets/sounds/click.json): one synthesized recipe, a few recipes mixed at
// offsets (layers), or a music loop (MusicSynth). docs/sound-format.md describes the files.
// Each reference is built once and kept; the library shares its clips (std::shared_ptr) and must
// not outlive the audio system that made them.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Result.h"

namespace tk {
class AudioSystem;
}

class ClipLibrary {
 public:
  // `audio` may be null (no sound on this run): every description is still read and checked,
  // and the clips are silent, with their lengths.
  explicit ClipLibrary(tk::AudioSystem* audio);

  // The clip of a reference, built on first use. A missing or broken file is an Error naming
  // the file and the field (logged once; asking again returns the same Error).
  tk::Result<std::shared_ptr<tk::AudioClip>> Get(std::string_view reference);

  // A copy of a synthesized loop (music) that starts `seconds` into it, with the same name: the
  // way a track changes while keeping its playback position. The clip itself for clips whose
  // samples the library does not hold (files, effects, silent clips).
  std::shared_ptr<tk::AudioClip> StartingAt(const std::shared_ptr<tk::AudioClip>& clip, double seconds);

  size_t Size() const { return clips_.size(); }

  // Renders a sound description (recipe, layers or music) as mono samples at `sampleRate`; with
  // `sampleRate` 0 it only checks the description and gives the length in `seconds`. Used by
  // Get and by tests.
  static tk::Result<std::vector<int16_t>> Render(const nlohmann::json& description, std::string_view file,
                                                 int sampleRate, double& seconds, bool& isMusic);

 private:
  tk::Result<std::shared_ptr<tk::AudioClip>> Build(const std::string& reference);

  tk::AudioSystem* audio_;
  std::map<std::string, tk::Result<std::shared_ptr<tk::AudioClip>>, std::less<>> clips_;
  std::map<const tk::AudioClip*, std::vector<int16_t>> loops_;  // samples of music, for StartingAt
};
