// A voice of its own: one reserved mixer channel that plays one clip at a time, looped or once,
// with its own volume. Several sources play at once (music cross-fades are two sources fading
// against each other). Made by AudioSystem::CreateSource; the owner keeps the unique_ptr. When
// the audio system goes first, the source turns silent and every call is a no-op.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioGroup.h"

namespace tk {

class AudioClip;
class AudioSystem;

class AudioSource {
 public:
  ~AudioSource();  // stops the sound and gives the channel back
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // Starts `clip` from its beginning (replacing what was playing); the source keeps the clip alive.
  void Play(std::shared_ptr<AudioClip> clip, bool loop);
  // Restarts the current clip with the current loop setting; nothing without a clip.
  void Play();
  void Stop();
  // Pause holds the position and the Time() count; Resume continues both. No-ops when stopped.
  void Pause();
  void Resume();

  // 0..1 (clamped), multiplied by the group's volume; takes effect at once, even mid-sound.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  AudioGroup Group() const { return group_; }
  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  bool Loop() const { return loop_; }

  // True while sound is coming out: started, not paused, and (for a once clip) not yet ended.
  bool IsPlaying() const;
  bool IsPaused() const { return started_ && paused_; }
  // Seconds since Play, not counting pauses (keeps counting across loops); 0 when stopped.
  double Time() const;
  // The reserved mixer channel, or -1 for a silent source.
  int Channel() const { return channel_; }

 private:
  friend class AudioSystem;
  AudioSource(AudioSystem* system, int channel, AudioGroup group);
  void ApplyVolume();
  void Detach();  // the system is closing

  AudioSystem* system_;
  int channel_;
  AudioGroup group_;
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool started_ = false;
  bool paused_ = false;
  uint64_t startTick_ = 0, pauseTick_ = 0, pausedTotal_ = 0;  // milliseconds
};

}  // namespace tk
