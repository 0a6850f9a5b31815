// Sound on SDL2_mixer: clips from files or recipes, one-shot effects on a pool of channels, and
// AudioSource voices on reserved channels. Two volume groups (Effects, Music) with a master
// volume and a mute each. When no audio device can be opened the system still works silently:
// every call is a no-op, and it says so once in the log. One system is open at a time.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Result.h"

namespace tk {

class AudioSystem {
 public:
  static constexpr int kEffectChannels = 32;  // shared by one-shots
  static constexpr int kSourceChannels = 16;  // reserved, one per AudioSource
  static constexpr int kSampleRate = 44100;
  using TickSource = std::function<uint64_t()>;  // milliseconds

  // Opens the default audio device (headless: SDL's dummy driver unless SDL_AUDIODRIVER is set).
  // A device that fails to open gives a silent system, not an error; the only error is a second
  // system while one is alive. The caller owns the system; destroy it after the frame loop.
  static Result<std::unique_ptr<AudioSystem>> Open(bool headless);
  ~AudioSystem();  // halts all sound; sources still alive turn silent
  // The open system of this run, or null (there is at most one).
  static AudioSystem* Current();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool IsSilent() const { return !open_; }
  int SampleRate() const { return rate_; }  // of the device (0 when silent)

  // A wav or ogg file by resource path ("sounds/coin.ogg"). A missing or unreadable file is an
  // Error naming it (also when silent, so broken sound tables show up on every machine).
  Result<std::shared_ptr<AudioClip>> LoadClip(std::string_view resourcePath);
  // A clip rendered from a recipe (see ClipRecipe); `name` names it in errors and logs.
  Result<std::shared_ptr<AudioClip>> SynthesizeClip(const nlohmann::json& recipe, std::string_view name);
  // A clip from signed 16-bit mono samples at SampleRate() (sounds the game renders itself, such
  // as music). A silent system gives a silent clip of the same length (at kSampleRate).
  Result<std::shared_ptr<AudioClip>> ClipFromSamples(const std::vector<int16_t>& mono, std::string_view name);
  // A copy of a clip made here from samples (ClipFromSamples) that starts `seconds` into it and
  // wraps round to its start, with the same name: how a loop goes on from where another left
  // off. Rotated by whole sample frames of the device format, so no second copy of the samples
  // in another format is kept for it. The clip itself when it is silent, holds no samples of its
  // own (files) or the offset falls on its start.
  std::shared_ptr<AudioClip> Rotated(const std::shared_ptr<AudioClip>& clip, double seconds) const;

  // Plays a clip once on a free effects channel at volume (0..1) times the Effects group volume.
  // Returns false (and plays nothing) when the system or the clip is silent, the Effects group is
  // muted, or every effects channel is busy.
  bool PlayOneShot(const AudioClip& clip, float volume = 1.0f);
  // Halts every one-shot and every source.
  void StopAll();
  // Pauses every channel that plays (where it is) or lets them play on; for a window that is
  // hidden. A source the game paused itself stays paused when the device plays on; a source
  // started while the device is paused waits for it; a one-shot then is dropped (false). The
  // paused stretch does not count in Ticks, so sources' Time is what was heard.
  void SetDevicePaused(bool paused);
  bool DevicePaused() const { return devicePaused_; }

  // A new voice on a reserved channel; Error when all kSourceChannels are taken. Silent systems
  // give silent sources. A source that outlives the system turns silent.
  Result<std::unique_ptr<AudioSource>> CreateSource(AudioGroup group = AudioGroup::Music);

  // Master volume (0..1) and mute per group; applied at once to everything playing in the group.
  void SetGroupVolume(AudioGroup group, float volume);
  float GroupVolume(AudioGroup group) const { return groups_[int(group)].volume; }
  void SetGroupMuted(AudioGroup group, bool muted);
  bool GroupMuted(AudioGroup group) const { return groups_[int(group)].muted; }
  // Volume times "not muted".
  float EffectiveGroupVolume(AudioGroup group) const;

  // The clock behind AudioSource::Time (SDL's tick count by default; tests set their own), less
  // the stretches the device stood paused.
  void SetTickSource(TickSource ticks) { ticks_ = std::move(ticks); }
  uint64_t Ticks() const;

  // 0..1 to the mixer's 0..MIX_MAX_VOLUME.
  static int MixerVolume(float volume);

 private:
  friend class AudioSource;
  struct Group {
    float volume = 1;
    bool muted = false;
  };
  AudioSystem() = default;
  void ReleaseSource(AudioSource* source);
  uint64_t RawTicks() const;
  void Hold(int channel);  // pauses a channel until the device plays on
  void ApplyGroup(AudioGroup group);
  std::vector<uint8_t> ToDeviceFormat(const std::vector<int16_t>& mono, std::string_view name);

  bool open_ = false;
  bool devicePaused_ = false;
  std::vector<int> heldChannels_;  // paused by SetDevicePaused
  uint64_t devicePauseTick_ = 0, devicePausedTotal_ = 0;  // raw milliseconds
  int rate_ = 0;
  uint16_t format_ = 0;
  int channels_ = 0;
  std::array<Group, kAudioGroupCount> groups_{};
  std::array<AudioSource*, kSourceChannels> sources_{};  // by reserved channel
  std::array<float, kEffectChannels> oneShotVolume_{};   // last one-shot volume per effects channel
  TickSource ticks_;
};

}  // namespace tk
