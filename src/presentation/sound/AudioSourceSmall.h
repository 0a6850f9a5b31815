// A small sound source put on scene objects (buttons, pickups): it hides its object when it is
// created while effects are off, and plays clips through the sound manager at volume 1.
#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class AudioSourceSmall : public tk::Component {
  TK_COMPONENT(AudioSourceSmall, tk::Component)
 public:
  // Field: the clip reference PlayOwn plays ("sounds/pop"); may be empty.
  std::string clipPath;

  void Awake() override;
  // Plays `clip` through SoundManager::Instance at volume 1 (nothing without a manager or clip).
  void PlaySFX(const std::shared_ptr<tk::AudioClip>& clip);
  // Plays the clip of `clipPath`.
  void PlayOwn();
};
