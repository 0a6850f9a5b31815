/*
 * Owns the mixer device, shares out its channels and turns files, recipes or raw samples into
 * clips. The low channels belong to AudioSource objects, one slot in sources_ each, and the rest
 * serve one-shots. If the device can't be opened the object still exists with open_ false, and the
 * methods then hand out silent clips and sources or do nothing. Volumes are the product of a
 * sound's own level and its group's, recomputed by ApplyGroup when a group changes. Pausing the
 * device freezes both the channels and the clock that sources measure time with.
 */
#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/audio/ClipRecipe.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace tk {
namespace {
constexpr std::string_view kLog = "audio";
AudioSystem* gSystem = nullptr;
}  // namespace

// Scales 0..1 to the mixer's whole steps, 0 to 128: 0.5 gives 64, and 0.3 gives 38.4, rounded to
// 38.
int AudioSystem::MixerVolume(float volume) { return int(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)); }

Result<std::unique_ptr<AudioSystem>> AudioSystem::Open(bool headless) {
  if (gSystem) return Error{"", "", "an audio system is already open"};
  std::unique_ptr<AudioSystem> system(new AudioSystem());
  // Registered before the device is tried, so a silent system also counts as the open one and
  // blocks a second Open until it is destroyed.
  gSystem = system.get();
  if (headless) setenv("SDL_AUDIODRIVER", "dummy", 0);  // keeps a driver the caller chose

  auto silent = [&](const std::string& why) {
    Log::Warn(kLog, "no sound on this run (" + why + "); the game continues silently");
    return std::move(system);
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(SDL_GetError());
  Mix_Init(MIX_INIT_OGG);  // ogg decoding is loaded on demand if this fails; wav needs nothing
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    // Copied before the shutdown calls, which could replace the mixer's error text.
    std::string why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return silent(why);
  }
  // The device may have settled on other values than those asked for; clip lengths and sample
  // conversion rely on the real ones.
  Mix_QuerySpec(&system->rate_, &system->format_, &system->channels_);
  Mix_AllocateChannels(kSourceChannels + kEffectChannels);
  Mix_ReserveChannels(kSourceChannels);  // channels 0 .. kSourceChannels-1 never take one-shots
  system->open_ = true;
  Log::Info(kLog, "audio open: " + std::to_string(system->rate_) + " Hz, " + std::to_string(system->channels_) +
                      " channels, driver " + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
  return system;
}

AudioSystem::~AudioSystem() {
  // Sources may outlive the system. Detach halts their channels while the mixer is still open and
  // clears their back pointer, so their destructors won't call into a dead system.
  for (AudioSource*& source : sources_)
    if (source) std::exchange(source, nullptr)->Detach();
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  gSystem = nullptr;
}

AudioSystem* AudioSystem::Current() { return gSystem; }

uint64_t AudioSystem::RawTicks() const { return ticks_ ? ticks_() : SDL_GetTicks64(); }

uint64_t AudioSystem::Ticks() const {
  // The time the device stood paused does not count: a source's Time is what was heard.
  const uint64_t now = devicePaused_ ? devicePauseTick_ : RawTicks();
  // Device paused at raw time 5000 and resumed at 8000: Ticks stays at 5000 meanwhile, and at raw
  // 9000 it gives 9000 - 3000 = 6000.
  return now - devicePausedTotal_;
}

float AudioSystem::EffectiveGroupVolume(AudioGroup group) const {
  const Group& g = groups_[int(group)];
  // Muting leaves the stored volume untouched, so unmuting brings the old level back.
  return g.muted ? 0.0f : g.volume;
}

Result<std::shared_ptr<AudioClip>> AudioSystem::LoadClip(std::string_view resourcePath) {
  // Looked up before the open_ test, so a missing file is an error on a silent run too.
  auto file = Assets::Find(resourcePath);
  if (!file) {
    Log::Error(kLog, file.error().ToString());
    return file.error();
  }
  if (!open_) return std::make_shared<AudioClip>(std::string(resourcePath), nullptr, std::vector<uint8_t>{}, 0.0);
  SDL_RWops* rw = SDL_RWFromFile(file->string().c_str(), "rb");
  // We close the stream ourselves: SDL_mixer 2.6 leaks it on some unrecognised files.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!chunk) {
    Error e{std::string(resourcePath), "", std::string("not a playable sound: ") + Mix_GetError()};
    Log::Error(kLog, e.ToString());
    return e;
  }
  const int frameBytes = SDL_AUDIO_BITSIZE(format_) / 8 * channels_;
  // A frame is one sample for each channel: 176400 bytes of 16-bit stereo at 44100 Hz are 4 bytes
  // a frame, 44100 frames, 1 second.
  const double seconds = frameBytes > 0 && rate_ > 0 ? double(chunk->alen) / frameBytes / rate_ : 0.0;
  return std::make_shared<AudioClip>(std::string(resourcePath), chunk, std::vector<uint8_t>{}, seconds);
}

Result<std::shared_ptr<AudioClip>> AudioSystem::SynthesizeClip(const nlohmann::json& json, std::string_view name) {
  auto recipe = ClipRecipe::Parse(json, name);
  if (!recipe) {
    Log::Error(kLog, recipe.error().ToString());
    return recipe.error();
  }
  if (!open_) return std::make_shared<AudioClip>(std::string(name), nullptr, std::vector<uint8_t>{}, recipe->duration);
  return ClipFromSamples(recipe->Synthesize(rate_), name);
}

Result<std::shared_ptr<AudioClip>> AudioSystem::ClipFromSamples(const std::vector<int16_t>& mono, std::string_view name) {
  const std::string clipName(name);
  // With no device there is no real rate, so the length is based on the nominal kSampleRate.
  if (!open_) return std::make_shared<AudioClip>(clipName, nullptr, std::vector<uint8_t>{}, double(mono.size()) / kSampleRate);
  const double seconds = double(mono.size()) / rate_;
  std::vector<uint8_t> pcm = ToDeviceFormat(mono, name);
  // No samples in also means no bytes out, so an empty input ends in this error.
  if (pcm.empty()) return Error{clipName, "", "could not convert the sound to the device format"};
  // Mix_QuickLoad_RAW does not copy: the chunk reads straight from pcm, which therefore has to
  // live as long as the chunk.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(pcm.data(), Uint32(pcm.size()));
  if (!chunk) return Error{clipName, "", std::string("the mixer refused the sound: ") + Mix_GetError()};
  // The vector's heap buffer moves with it, so the chunk's pointer stays valid inside the clip.
  return std::make_shared<AudioClip>(clipName, chunk, std::move(pcm), seconds);
}

std::vector<uint8_t> AudioSystem::ToDeviceFormat(const std::vector<int16_t>& mono, std::string_view name) {
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate_, format_, Uint8(channels_), rate_);
  if (built < 0) {
    Log::Error(kLog, std::string(name) + ": no conversion to the device format: " + SDL_GetError());
    return {};
  }
  const size_t bytes = mono.size() * sizeof(int16_t);
  // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000 mono
  // samples are 2000 bytes, and with a len_mult of 2 the buffer is 4000. The minimum of 4 keeps
  // data() usable for an empty input.
  std::vector<uint8_t> buffer(std::max<size_t>(bytes * size_t(std::max(1, cvt.len_mult)), 4));
  std::memcpy(buffer.data(), mono.data(), bytes);
  // Zero means the device already takes 16-bit mono at this rate, so the samples go out as they
  // are.
  if (built == 0) {
    buffer.resize(bytes);
    return buffer;
  }
  cvt.buf = buffer.data();
  cvt.len = int(bytes);
  if (SDL_ConvertAudio(&cvt) != 0) {
    Log::Error(kLog, std::string(name) + ": conversion failed: " + SDL_GetError());
    return {};
  }
  buffer.resize(size_t(cvt.len_cvt));
  buffer.shrink_to_fit();  // the conversion's head-room is not kept with the clip
  return buffer;
}

std::shared_ptr<AudioClip> AudioSystem::Rotated(const std::shared_ptr<AudioClip>& clip, double seconds) const {
  // Clips loaded from files have an empty Pcm, as their chunk owns the samples; they come back
  // unrotated, as the same shared object.
  if (!clip || !open_ || clip->IsSilent() || clip->Pcm().empty() || rate_ <= 0) return clip;
  const size_t frameBytes = size_t(SDL_AUDIO_BITSIZE(format_) / 8 * channels_);
  const std::vector<uint8_t>& pcm = clip->Pcm();
  const size_t frames = frameBytes > 0 ? pcm.size() / frameBytes : 0;
  if (frames == 0) return clip;
  // Counted in whole frames so that channels and sample bytes stay aligned, and wrapped at the
  // clip's end. For a 1 second clip at 44100 Hz with 4-byte frames, 1.25 s is frame 55125, wrapped
  // to 11025, so byte 44100. Negative times count as 0.
  const size_t offset = size_t(std::llround(std::max(0.0, seconds) * rate_)) % frames * frameBytes;
  if (offset == 0) return clip;
  std::vector<uint8_t> rotated(frames * frameBytes);
  // The part before the offset is appended after the end, so a looped copy runs through the same
  // sound from another starting point. Bytes beyond the last whole frame are dropped.
  std::rotate_copy(pcm.begin(), pcm.begin() + std::ptrdiff_t(offset), pcm.begin() + std::ptrdiff_t(rotated.size()),
                   rotated.begin());
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(rotated.data(), Uint32(rotated.size()));
  if (!chunk) {
    Log::Warn(kLog, clip->Name() + ": the mixer refused the copy from " + std::to_string(seconds) + " s: " + Mix_GetError());
    return clip;
  }
  return std::make_shared<AudioClip>(clip->Name(), chunk, std::move(rotated), clip->Length());
}

bool AudioSystem::PlayOneShot(const AudioClip& clip, float volume) {
  if (!open_ || clip.IsSilent() || GroupMuted(AudioGroup::Effects)) return false;
  if (devicePaused_) return false;  // nobody hears it: a short effect is not kept for later
  // -1 asks for a free unreserved channel, which keeps one-shots off the sources' channels.
  const int channel = Mix_PlayChannel(-1, clip.Chunk(), 0);
  if (channel < kSourceChannels) {  // -1: every effects channel is busy
    Log::Debug(kLog, "no free effects channel for " + clip.Name());
    return false;
  }
  // The one-shot's own level is remembered per channel so ApplyGroup can rescale it while it
  // sounds: 0.5 in a group at 0.8 plays at 0.4, mixer step 51.
  oneShotVolume_[channel - kSourceChannels] = Clamp01(volume);
  Mix_Volume(channel, MixerVolume(Clamp01(volume) * EffectiveGroupVolume(AudioGroup::Effects)));
  return true;
}

void AudioSystem::SetDevicePaused(bool paused) {
  if (paused == devicePaused_) return;
  // RawTicks and not Ticks: the pause is measured on the running clock. This happens before the
  // open_ test, so time also stands still on a silent system.
  if (paused) devicePauseTick_ = RawTicks();
  else devicePausedTotal_ += RawTicks() - devicePauseTick_;
  devicePaused_ = paused;
  if (!open_) return;
  // Only the channels that were playing: a source the game paused itself stays paused after.
  if (paused) {
    heldChannels_.clear();
    for (int ch = 0; ch < kSourceChannels + kEffectChannels; ++ch)
      if (Mix_Playing(ch) && !Mix_Paused(ch)) Hold(ch);
  } else {
    for (int ch : heldChannels_) {
      const AudioSource* source = ch < kSourceChannels ? sources_[ch] : nullptr;
      // A source slot may have been emptied, or its source paused by the game, while the device
      // was held; resuming those would play what should be quiet. One-shot channels have no source
      // to ask.
      if (ch < kSourceChannels && (!source || source->IsPaused())) continue;  // gone, or paused since
      Mix_Resume(ch);
    }
    heldChannels_.clear();
  }
}

// Also called by AudioSource::Play for a sound started during a device pause, so that it joins the
// list and begins when the device resumes.
void AudioSystem::Hold(int channel) {
  Mix_Pause(channel);
  heldChannels_.push_back(channel);
}

void AudioSystem::StopAll() {
  if (!open_) return;
  // Sources are stopped through their own method so that their started state is cleared and Time
  // returns 0; the halt below then catches the one-shots.
  for (AudioSource* source : sources_)
    if (source) source->Stop();
  Mix_HaltChannel(-1);
}

Result<std::unique_ptr<AudioSource>> AudioSystem::CreateSource(AudioGroup group) {
  // A silent source takes no slot, so without a device the number of sources is not limited.
  if (!open_) return std::unique_ptr<AudioSource>(new AudioSource(nullptr, -1, group));  // silent
  for (int channel = 0; channel < kSourceChannels; ++channel) {
    // The slot index is the mixer channel number; the lowest free one is taken and stays taken
    // until ReleaseSource empties it.
    if (sources_[channel]) continue;
    std::unique_ptr<AudioSource> source(new AudioSource(this, channel, group));
    sources_[channel] = source.get();
    return source;
  }
  return Error{"", "", "all " + std::to_string(kSourceChannels) + " audio sources are in use"};
}

void AudioSystem::ReleaseSource(AudioSource* source) {
  for (AudioSource*& s : sources_)
    if (s == source) s = nullptr;
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
  groups_[int(group)].volume = Clamp01(volume);
  ApplyGroup(group);
}

void AudioSystem::SetGroupMuted(AudioGroup group, bool muted) {
  groups_[int(group)].muted = muted;
  ApplyGroup(group);
}

void AudioSystem::ApplyGroup(AudioGroup group) {
  if (!open_) return;
  for (AudioSource* source : sources_)
    if (source && source->Group() == group) source->ApplyVolume();
  if (group != AudioGroup::Effects) return;
  // Idle channels are skipped, since PlayOneShot sets the volume again for each new sound.
  for (int i = 0; i < kEffectChannels; ++i)
    if (Mix_Playing(kSourceChannels + i))
      Mix_Volume(kSourceChannels + i, MixerVolume(oneShotVolume_[i] * EffectiveGroupVolume(group)));
}

}  // namespace tk
