// One entry of the sound table: a named sound and its clip (shared with whoever plays it).
#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "presentation/sound/SFX.h"

struct Sound {
  std::shared_ptr<tk::AudioClip> clip;
  SFX name = SFX::clickSFX;
};
