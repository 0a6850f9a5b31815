/*
 * Plays the game's effects, lava loop, ambience and music through four AudioPlayers found on child
 * objects. Awake starts rendering the clips in the background; Update, or the first request for a
 * clip, goes through Table, which completes the loading on the main thread. Delayed effects and
 * fades run as sequences, and music cross-fades take turns through `isChanging`. Players and clips
 * may be null, so the playing methods check them first.
 */
#include "presentation/sound/SoundManager.h"

#include <algorithm>
#include <chrono>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/save/PreferenceStore.h"
#include "state/PrefInfo.h"

namespace {
constexpr std::string_view kLog = "sound";
constexpr float kDelayedBoost = 0.15f;  // delayed effects play a little louder
}  // namespace

TK_REGISTER_COMPONENT(SoundManager) {
  t.Field("soundTablePath", &SoundManager::soundTablePath);
  t.Field("sfxPlayer", &SoundManager::sfxPlayer);
  t.Field("musicPlayer", &SoundManager::musicPlayer);
  t.Field("lavaSource", &SoundManager::lavaSource);
  t.Field("ambiencePlayer", &SoundManager::ambiencePlayer);
  t.Field("isChanging", &SoundManager::isChanging).Field("recentSFX", &SoundManager::recentSFX);
  // The cast picks the overload that takes an SFX id; the one taking a Clip is not registered.
  t.Op("PlaySFX", static_cast<void (SoundManager::*)(SFX, float, float)>(&SoundManager::PlaySFX));
  t.Op("PlayClip", &SoundManager::PlayClip);
  t.Op("PlayClickSFX", &SoundManager::PlayClickSFX);
  t.Op("PlayLavaSource", &SoundManager::PlayLavaSource);
  t.Op("StopLava", &SoundManager::StopLava);
  t.Op("StopSFX", &SoundManager::StopSFX);
  t.Op("StopAmbience", &SoundManager::StopAmbience);
  t.Op("StopFadeAmbience", &SoundManager::StopFadeAmbience);
  t.Op("PlayMusic", static_cast<void (SoundManager::*)(SFX, float)>(&SoundManager::PlayMusic));
  t.Op("ChangeMusic", &SoundManager::ChangeMusic);
  t.Op("IsMusicPlaying", &SoundManager::IsMusicPlaying);
  t.Op("StopMusic", &SoundManager::StopMusic);
  t.Op("PauseMusic", &SoundManager::PauseMusic);
  t.Op("ContinueMusic", &SoundManager::ContinueMusic);
  t.Op("ChangeVolumn", &SoundManager::ChangeVolumn);
  t.Runtime({"isChanging"});
}

void SoundManager::Awake() {
  if (!Instance) Instance = this;
  // The order of the children is fixed: effects, music, lava, ambience. A missing one is logged
  // and leaves its pointer null.
  AudioPlayer* players[4] = {};
  for (size_t i = 0; i < 4; ++i) {
    tk::GameObject* child = gameObject()->GetChild(i);
    players[i] = child ? child->GetComponent<AudioPlayer>() : nullptr;
    if (!players[i]) tk::Log::Error(kLog, gameObject()->Path() + ": child " + std::to_string(i) + " has no AudioPlayer");
  }
  sfxPlayer = players[0], musicPlayer = players[1], lavaSource = players[2], ambiencePlayer = players[3];

  soundTable_ = std::make_unique<SoundTable>(tk::AudioSystem::Current());
  std::vector<std::string> refs = SoundTable::References(soundTablePath);
  // The players' own clip paths join the list so that the worker renders them along with the
  // table's clips.
  for (AudioPlayer* p : players)
    if (p && !p->clip() && !p->clipPath.empty()) refs.push_back(p->clipPath);
  soundTable_->Library().Prefetch(std::move(refs));
  tableDue_ = true;
}

void SoundManager::Update() {
  // Waiting for the worker to finish keeps this frame from blocking; a clip requested earlier
  // loads the table at once through Table().
  if (tableDue_ && soundTable_->Library().PrefetchDone()) Table();
}

SoundTable& SoundManager::Table() {
  if (!tableDue_) return *soundTable_;
  // Cleared before loading because GetClipByPath below calls Table() again, which would otherwise
  // recurse without end.
  tableDue_ = false;
  const auto started = std::chrono::steady_clock::now();
  loadErrors_ = soundTable_->Load(soundTablePath);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  tk::Log::Info(kLog, "sound table " + soundTablePath + ": " + std::to_string(soundTable_->Library().Size()) +
                          " clips, " + std::to_string(ms.count()) + " ms on the main thread (waiting for the renderer included)" +
                          (loadErrors_.empty() ? "" : ", " + std::to_string(loadErrors_.size()) + " errors"));
  // The players' own clips (the lava loop) come from the same library.
  for (AudioPlayer* p : {sfxPlayer.get(), musicPlayer.get(), lavaSource.get(), ambiencePlayer.get()})
    if (p && !p->clip() && !p->clipPath.empty()) p->SetClip(GetClipByPath(p->clipPath));
  return *soundTable_;
}

void SoundManager::OnDestroy() {
  // Destroying a second manager must not clear the pointer to the first.
  if (Instance == this) Instance = nullptr;
}

SoundManager::Clip SoundManager::GetClipByPath(std::string_view reference) {
  auto clip = Table().Library().Get(reference);
  // An Error becomes a null clip, which the play methods ignore.
  return clip ? *clip : nullptr;
}

bool SoundManager::EffectsOn() const { return isSFXEnabled; }

// Read from the preferences on each call, so a changed setting counts at the next request; a
// missing entry means on.
bool SoundManager::MusicOn() const { return tk::PreferenceStore::Current()->GetInt(PrefInfo::kMusicOn, 1) == 1; }

void SoundManager::PlaySFX(SFX name, float vol, float delay) { PlaySFX(Table().GetClip(name), vol, delay); }

void SoundManager::PlaySFX(const Clip& clip, float vol, float delay) {
  if (!clip || !EffectsOn() || !sfxPlayer) return;
  if (delay == 0) {
    PlayNow(clip, vol);
    return;
  }
  // The effects setting is tested when the sound is requested, not again after the delay. A volume
  // of 1 plays at 1.15.
  StartSequence(DoPlaySFX(clip, vol + kDelayedBoost, delay));
}

// The clip is taken by value because the coroutine outlives the call that started it. The player
// is tested again since it may be gone after the wait.
tk::Sequence SoundManager::DoPlaySFX(Clip clip, float vol, float delay) {
  co_await tk::Wait(delay);
  if (sfxPlayer) PlayNow(clip, vol);
}

void SoundManager::PlayNow(const Clip& clip, float vol) {
  sfxPlayer->PlayOneShot(clip, vol);
  // Dropping the oldest name before adding one keeps the list at no more than kRecentSFX entries.
  if (recentSFX.size() >= kRecentSFX) recentSFX.erase(recentSFX.begin());
  recentSFX.push_back(clip->Name());
}

void SoundManager::PlayClip(const std::string& reference, float vol, float delay) {
  PlaySFX(GetClipByPath(reference), vol, delay);
}

void SoundManager::PlayClickSFX() { PlaySFX(SFX::clickSFX, 1, 0); }

void SoundManager::PlayLavaSource() {
  if (EffectsOn() && lavaSource) lavaSource->Play();
}

void SoundManager::StopLava() {
  if (lavaSource && lavaSource->isPlaying()) lavaSource->Stop();
}

void SoundManager::StopSFX() {
  if (sfxPlayer && sfxPlayer->isPlaying()) sfxPlayer->Stop();
  // The lava loop has its own player, so stopping the effects player does not reach it.
  StopLava();
}

void SoundManager::PlayAmbience(const Clip& clip, float vol) {
  if (!EffectsOn() || !clip || !ambiencePlayer) return;
  if (ambiencePlayer->clip() && ambiencePlayer->clip()->Name() == clip->Name()) return;
  ambiencePlayer->SetVolume(vol);
  ambiencePlayer->SetClip(clip);
  ambiencePlayer->Play();
}

void SoundManager::StopAmbience() {
  if (ambiencePlayer && ambiencePlayer->isPlaying()) ambiencePlayer->Stop();
}

void SoundManager::StopFadeAmbience() {
  // This ends every sequence of the component, delayed effects and music fades included, so the
  // new fade has to be started afterwards.
  StopAllSequences();
  // A cross-fade stopped half-way must not keep later ones waiting for ever.
  isChanging = false;
  StartSequence(DoFadeAmbience());
}

tk::Sequence SoundManager::DoFadeAmbience() {
  if (!ambiencePlayer) co_return;
  float v = ambiencePlayer->volume;
  while (v > 0) {
    // Falls by one unit of volume per second, so a start at 0.5 takes half a second, whatever the
    // frame rate.
    v -= scene()->time().deltaTime;
    ambiencePlayer->SetVolume(v);
    co_await tk::NextFrame();
  }
  ambiencePlayer->Stop();
}

// Starts the track directly when nothing plays; otherwise hands over to ChangeMusic for a
// cross-fade.
void SoundManager::PlayMusic(SFX name, float vol) {
  if (!IsMusicPlaying()) {
    PlayMusic(Table().GetClip(name), vol);
    return;
  }
  musicPlayer->UnPause();
  ChangeMusic(name, vol, false, false);
}

void SoundManager::PlayMusic(const Clip& clip, float vol) {
  if (!clip || !musicPlayer || IsMusicPlaying()) return;
  musicPlayer->SetClip(clip);
  musicPlayer->SetVolume(vol);
  musicPlayer->Play();
  // With music switched off the track is still set up but held paused, so that UnPause can resume
  // it later.
  if (!MusicOn()) musicPlayer->Pause();
}

// The same track only gets the new volume, and is started if it was not playing. Another track
// cross-fades, or switches at once with `noFade`; `useTime` matters only in that second case.
void SoundManager::ChangeMusic(SFX name, float vol, bool noFade, bool useTime) {
  if (!MusicOn() || !musicPlayer) return;
  Clip clip = Table().GetClip(name);
  if (!clip) return;  // an unknown track leaves the music as it is
  const Clip& current = musicPlayer->clip();
  // Names are compared, not pointers, because StartingAt may have put a copy of the same track
  // into the player.
  if (current && current->Name() == clip->Name()) {
    musicPlayer->SetVolume(vol);
    if (!musicPlayer->isPlaying()) musicPlayer->Play();
    return;
  }
  if (!noFade) {
    StartSequence(DoChangeMusic(clip, vol));
    return;
  }
  if (useTime) {
    // The position has to be read before SetClip replaces the clip it belongs to.
    const double at = musicPlayer->time();
    musicPlayer->SetClip(Table().Library().StartingAt(clip, at));
    musicPlayer->SetVolume(vol);
    musicPlayer->Play(at);
    return;
  }
  musicPlayer->SetClip(clip);
  musicPlayer->SetVolume(vol);
  musicPlayer->Play();
}

tk::Sequence SoundManager::DoChangeMusic(Clip clip, float vol) {
  while (isChanging) co_await tk::NextFrame();
  if (!musicPlayer) co_return;
  vol = std::clamp(vol, 0.0f, 1.0f);  // a volume above 1 would never be reached
  // An earlier cross-fade may have brought this very track: then only the volume changes.
  if (musicPlayer->clip() && musicPlayer->clip()->Name() == clip->Name() && musicPlayer->isPlaying()) {
    musicPlayer->SetVolume(vol);
    co_return;
  }
  // There is no co_await between the end of the wait and this line, so only one waiting sequence
  // can go ahead.
  isChanging = true;
  // Fade out over half a second from where the volume stands.
  const float start = musicPlayer->volume;
  while (musicPlayer->volume > 0) {
    musicPlayer->SetVolume(musicPlayer->volume - scene()->time().deltaTime * 2 * start);
    co_await tk::NextFrame();
  }
  // The clip is swapped only once the old one has faded to silence.
  musicPlayer->SetClip(clip);
  musicPlayer->Play();
  // And in over half a second up to the asked volume.
  while (musicPlayer->volume < vol) {
    // Capped at `vol`, so that the last step does not overshoot for a frame.
    musicPlayer->SetVolume(std::min(vol, musicPlayer->volume + scene()->time().deltaTime * 2 * vol));
    co_await tk::NextFrame();
  }
  musicPlayer->SetVolume(vol);
  // Cleared last, which lets the next waiting cross-fade begin.
  isChanging = false;
}

bool SoundManager::IsMusicPlaying() const { return musicPlayer && musicPlayer->isPlaying(); }

// Lowers the music rather than halting it: the player keeps running at 0.1, and ContinueMusic then
// sets 0.5.
void SoundManager::StopMusic() {
  if (IsMusicPlaying()) musicPlayer->SetVolume(0.1f);
}

void SoundManager::PauseMusic() {
  if (IsMusicPlaying()) musicPlayer->Pause();
}

void SoundManager::ContinueMusic() {
  if (!musicPlayer) return;
  if (IsMusicPlaying())
    musicPlayer->SetVolume(0.5f);
  else
    musicPlayer->UnPause();
}

// Returns the volume that was set before, so the caller can restore it; 0 without a music player.
float SoundManager::ChangeVolumn(float vol) {
  if (!musicPlayer) return 0;
  const float previous = musicPlayer->volume;
  musicPlayer->SetVolume(vol);
  return previous;
}
