// Where the game's clips come from: a clip reference is a resource path, either an authored
// sound file ("sounds/arrow.ogg", "sounds/step.wav") or a sound description without extension
// ("sounds/click" reads assets/sounds/click.json): one synthesized recipe, a few recipes mixed at
// offsets (layers), or a music loop (MusicSynth). docs/sound-format.md describes the files.
// Each reference is built once and kept; the library shares its clips (std::shared_ptr) and must
// not outlive the audio system that made them.
#pragma once
#include <functional>
#include <future>
#include <map>
#include <set>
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
  // Waits for a prefetch still running.
  ~ClipLibrary();

  // Starts rendering the sound descriptions among `references` (sound files are skipped) on one
  // worker thread, which only reads and renders: no logging, no mixer calls. Get of one of them
  // then takes its samples (waiting for the worker if it is still running) instead of rendering
  // again. Call from the main thread, at most once, before those references are asked for.
  void Prefetch(std::vector<std::string> references);
  // Whether the worker started by Prefetch has finished (true when none was started).
  bool PrefetchDone() const;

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
  struct Rendered {
    tk::Result<std::vector<int16_t>> samples = std::vector<int16_t>{};
    double seconds = 0;
    bool isMusic = false;
  };
  using Prefetched = std::map<std::string, Rendered, std::less<>>;

  tk::Result<std::shared_ptr<tk::AudioClip>> Build(const std::string& reference);
  // Reads and renders one description (the part of Build that needs neither logging nor audio).
  static Rendered RenderFile(const std::string& file, int sampleRate);
  bool Silent() const;

  std::set<std::string, std::less<>> prefetching_;  // references the worker renders
  std::future<Prefetched> pending_;                 // the worker's results, taken once
  Prefetched prefetched_;                           // taken results not yet asked for

  tk::AudioSystem* audio_;
  std::map<std::string, tk::Result<std::shared_ptr<tk::AudioClip>>, std::less<>> clips_;
  std::set<const tk::AudioClip*> loops_;  // the music among clips_, for StartingAt
};
