/*
 * Plays clips through the shared SoundManager; the play calls do nothing when there is none.
 */
#include "presentation/sound/AudioSourceSmall.h"

#include "presentation/sound/SoundManager.h"

TK_REGISTER_COMPONENT(AudioSourceSmall) {
  t.Field("clip", &AudioSourceSmall::clipPath);
  t.Op("PlayOwn", &AudioSourceSmall::PlayOwn);
}

void AudioSourceSmall::Awake() {
  // Checked only on Awake: turning effects on later does not show the object again from here.
  if (!SoundManager::isSFXEnabled) gameObject()->SetActive(false);
}

void AudioSourceSmall::PlaySFX(const std::shared_ptr<tk::AudioClip>& clip) {
  if (SoundManager* manager = SoundManager::Instance) manager->PlaySFX(clip, 1, 0);
}

void AudioSourceSmall::PlayOwn() {
  if (SoundManager* manager = SoundManager::Instance; manager && !clipPath.empty())
    PlaySFX(manager->GetClipByPath(clipPath));
}
