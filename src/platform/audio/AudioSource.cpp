/*
 * Drives one mixer channel and keeps a clock beside it. Play, Pause and Resume stamp the system's
 * Ticks, and Time is computed from these stamps rather than asked of the mixer. Source and system
 * point at each other: the destructor gives the channel back, while Detach cuts the link when the
 * system closes first.
 */
#include "platform/audio/AudioSource.h"

#include <SDL_mixer.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Math.h"

namespace tk {

AudioSource::AudioSource(AudioSystem* system, int channel, AudioGroup group)
    : system_(system), channel_(channel), group_(group) {}

AudioSource::~AudioSource() {
  if (system_) {
    Stop();
    system_->ReleaseSource(this);
  }
}

void AudioSource::Detach() {
  // Must come before channel_ is cleared, or the channel would not be halted.
  Stop();
  system_ = nullptr;
  channel_ = -1;
}

void AudioSource::Play(std::shared_ptr<AudioClip> clip, bool loop) {
  clip_ = std::move(clip);
  loop_ = loop;
  Play();
}

void AudioSource::Play() {
  if (!clip_ || !system_ || channel_ < 0 || clip_->IsSilent()) return;  // silent: a no-op
  Stop();
  startTick_ = system_->Ticks();
  pausedTotal_ = 0;
  started_ = true;
  paused_ = false;
  // Set before the start so the first samples already have the right level.
  ApplyVolume();
  Mix_PlayChannel(channel_, clip_->Chunk(), loop_ ? -1 : 0);
  if (system_->DevicePaused()) system_->Hold(channel_);  // heard once the device plays on
}

void AudioSource::Stop() {
  if (started_ && channel_ >= 0) Mix_HaltChannel(channel_);
  started_ = paused_ = false;
}

void AudioSource::Pause() {
  if (!started_ || paused_) return;
  paused_ = true;
  pauseTick_ = system_->Ticks();
  Mix_Pause(channel_);
}

void AudioSource::Resume() {
  if (!started_ || !paused_) return;
  paused_ = false;
  pausedTotal_ += system_->Ticks() - pauseTick_;
  Mix_Resume(channel_);
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  if (system_ && channel_ >= 0) Mix_Volume(channel_, AudioSystem::MixerVolume(volume_ * system_->EffectiveGroupVolume(group_)));
}

bool AudioSource::IsPlaying() const {
  if (!started_ || paused_ || !system_ || channel_ < 0 || !clip_ || clip_->IsSilent()) return false;
  if (system_->DevicePaused()) return false;  // held where it is: nothing comes out
  // The mixer remembers a channel's last chunk after it ends, so both tests are needed.
  return Mix_Playing(channel_) != 0 && Mix_GetChunk(channel_) == clip_->Chunk();
}

double AudioSource::Time() const {
  if (!started_ || !system_) return 0;
  const uint64_t now = paused_ ? pauseTick_ : system_->Ticks();
  // Started at 1000, paused from 3000 to 5000, read at 6000: 6000 - 1000 - 2000 gives 3 seconds.
  return double(now - startTick_ - pausedTotal_) / 1000.0;
}

}  // namespace tk
