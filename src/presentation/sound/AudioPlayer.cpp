/*
 * Plays one clip through an audio source that Source creates on first need, so a player that never
 * plays takes no channel. Play resolves the clip if necessary and starts it; Stop, Pause and
 * UnPause act only on a source that already exists. The volume field is the wanted level, passed
 * to the source at once by SetVolume or later by LateUpdate. One-shots bypass the source and go
 * straight to the audio system.
 */
#include "presentation/sound/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "presentation/sound/SoundManager.h"

TK_REGISTER_COMPONENT(AudioPlayer) {
  t.Field("clip", &AudioPlayer::clipPath);
  t.Field("volume", &AudioPlayer::volume);
  t.Field("loop", &AudioPlayer::loop);
  t.Field("music", &AudioPlayer::music);
  t.Field("playOnAwake", &AudioPlayer::playOnAwake);
  t.Field("oneShotCount", &AudioPlayer::oneShotCount);
  t.Field("lastOneShotVolume", &AudioPlayer::lastOneShotVolume);
  t.Field("lastOneShotClip", &AudioPlayer::lastOneShotClip);
  t.Op("Play", static_cast<void (AudioPlayer::*)()>(&AudioPlayer::Play));
  t.Op("Stop", &AudioPlayer::Stop);
  t.Op("Pause", &AudioPlayer::Pause);
  t.Op("UnPause", &AudioPlayer::UnPause);
  t.Op("isPlaying", &AudioPlayer::isPlaying);
  t.Op("time", &AudioPlayer::time);
  t.Op("SetVolume", &AudioPlayer::SetVolume);
  t.Runtime({"oneShotCount", "lastOneShotVolume", "lastOneShotClip"});
}

void AudioPlayer::Start() {
  // While the sound table is still being built the clip is looked up when it first plays (or set
  // by the manager when the table loads), so starting does not wait for the table.
  SoundManager* manager = SoundManager::Instance;
  if (playOnAwake || (manager && manager->TableLoaded())) ResolveClip();
  if (playOnAwake) Play();
}

void AudioPlayer::ResolveClip() {
  // A clip set in code wins over clipPath. A lookup that gives null is tried again on the next
  // Play.
  if (!clip_ && !clipPath.empty())
    if (SoundManager* manager = SoundManager::Instance) clip_ = manager->GetClipByPath(clipPath);
}

void AudioPlayer::LateUpdate() {
  // A volume written to the field (a file, automation) reaches the voice here.
  if (source_ && source_->Volume() != std::clamp(volume, 0.0f, 1.0f)) source_->SetVolume(volume);
}

void AudioPlayer::OnDisable() { Stop(); }

void AudioPlayer::OnDestroy() { source_.reset(); }

tk::AudioSource* AudioPlayer::Source() {
  if (source_) return source_.get();
  tk::AudioSystem* audio = tk::AudioSystem::Current();
  if (!audio) return nullptr;
  // The group is fixed here: changing music later does not move an existing source.
  auto made = audio->CreateSource(music ? tk::AudioGroup::Music : tk::AudioGroup::Effects);
  if (!made) {
    tk::Log::Warn("sound", gameObject()->Path() + ": " + made.error().message);
    return nullptr;
  }
  source_ = std::move(*made);
  source_->SetVolume(volume);
  return source_.get();
}

void AudioPlayer::SetVolume(float v) {
  // std::clamp would let NaN through, so non-finite values become 0 first.
  volume = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
  if (source_) source_->SetVolume(volume);
}

void AudioPlayer::Play() { Play(0); }

void AudioPlayer::Play(double startedAt) {
  ResolveClip();
  if (!clip_) return;
  startedAt_ = startedAt;
  if (tk::AudioSource* s = Source()) s->Play(clip_, loop);
}

void AudioPlayer::Stop() {
  if (source_) source_->Stop();
}

void AudioPlayer::Pause() {
  if (source_) source_->Pause();
}

void AudioPlayer::UnPause() {
  if (source_) source_->Resume();
}

bool AudioPlayer::isPlaying() const { return source_ && source_->IsPlaying(); }

bool AudioPlayer::isPaused() const { return source_ && source_->IsPaused(); }

double AudioPlayer::time() const {
  // A paused source still reports its position.
  if (!source_ || !source_->Clip() || (!source_->IsPlaying() && !source_->IsPaused())) return 0;
  const double length = source_->Clip()->Length();
  // With startedAt 50 and 15 s played of a 60 s clip, t is 65: a looping clip reports 5, a single
  // play 60.
  const double t = startedAt_ + source_->Time();
  return loop && length > 0 ? std::fmod(t, length) : std::min(t, length);
}

bool AudioPlayer::PlayOneShot(const std::shared_ptr<tk::AudioClip>& clip, float volumeScale) {
  if (!clip) return false;
  // Counted before the audio system is asked, so the one-shot is recorded even when nothing
  // sounds.
  ++oneShotCount;
  lastOneShotVolume = volumeScale;
  lastOneShotClip = clip->Name();
  tk::AudioSystem* audio = tk::AudioSystem::Current();
  return audio && audio->PlayOneShot(*clip, std::clamp(volumeScale * volume, 0.0f, 1.0f));
}
