// A voice on a scene object: one clip at a time, looped or once, at its own volume, on a reserved
// channel of the audio system (created on first use, given back when the component goes). The
// sound manager's four players are these; so is any authored sound source in a level.
// Without an audio system every call is a no-op and isPlaying() is false.
#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class AudioPlayer : public tk::Component {
  TK_COMPONENT(AudioPlayer, tk::Component)
 public:
  // Fields (scene files): the clip reference ("sounds/lava"), resolved at Start through the
  // sound manager unless a clip was set in code; the volume (0..1); looping; the Music volume
  // group instead of Effects; start playing at Start.
  std::string clipPath;
  float volume = 1;
  bool loop = false;
  bool music = false;
  bool playOnAwake = false;
  // What the last one-shot was, for automation and tests (read only).
  int oneShotCount = 0;
  float lastOneShotVolume = 0;
  std::string lastOneShotClip;

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The clip Play starts; shared with whoever else holds it. Setting it does not start it.
  void SetClip(std::shared_ptr<tk::AudioClip> clip) { clip_ = std::move(clip); }
  const std::shared_ptr<tk::AudioClip>& clip() const { return clip_; }
  // Volume 0..1 (clamped), applied at once to what is playing.
  void SetVolume(float v);

  // Starts the clip from its beginning; nothing without a clip. `startedAt` is where the clip's
  // first sample lies in the track (a copy rotated to keep a position, see ClipLibrary), so
  // that time() reports the track's position.
  void Play();
  void Play(double startedAt);
  void Stop();
  // Pause holds the position; UnPause continues. No-ops when not playing.
  void Pause();
  void UnPause();
  // True while sound comes out (not paused, not ended).
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip (looping clips wrap); 0 when stopped.
  double time() const;
  // The clip once on a free effects channel at `volumeScale` × volume, beside whatever this
  // player plays. Returns false when nothing could be played (no clip, no sound device, muted).
  bool PlayOneShot(const std::shared_ptr<tk::AudioClip>& clip, float volumeScale = 1);

 private:
  tk::AudioSource* Source();

  void ResolveClip();  // clipPath through the sound manager, when no clip is set yet
  std::shared_ptr<tk::AudioClip> clip_;
  std::unique_ptr<tk::AudioSource> source_;
  double startedAt_ = 0;
};
