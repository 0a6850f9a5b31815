#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

namespace tk {

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, std::vector<uint8_t> pcm, double seconds)
    : name_(std::move(name)), chunk_(chunk), pcm_(std::move(pcm)), seconds_(seconds) {}

AudioClip::~AudioClip() {
  // Mix_FreeChunk halts channels still playing the chunk, and only then may its buffer go.
  if (chunk_) Mix_FreeChunk(chunk_);
}

}  // namespace tk
