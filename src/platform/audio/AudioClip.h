// A loaded or synthesized sound, ready for the mixer. Made by AudioSystem (LoadClip,
// SynthesizeClip) and shared (std::shared_ptr) by whoever plays it; freeing a clip stops the
// channels still playing it. A clip of a silent audio system holds no samples and plays nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace tk {

class AudioClip {
 public:
  // Takes ownership of `chunk` (may be null: a silent clip) and of `pcm`, the buffer the chunk
  // reads from when it was made with Mix_QuickLoad_RAW (empty for chunks that own their data).
  AudioClip(std::string name, Mix_Chunk* chunk, std::vector<uint8_t> pcm, double seconds);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  double Length() const { return seconds_; }  // seconds
  bool IsSilent() const { return chunk_ == nullptr; }
  // The mixer's chunk, valid while this clip lives; null for a silent clip.
  Mix_Chunk* Chunk() const { return chunk_; }
  // The device-format samples the chunk reads from; empty for chunks that own their data.
  const std::vector<uint8_t>& Pcm() const { return pcm_; }

 private:
  std::string name_;
  Mix_Chunk* chunk_;
  std::vector<uint8_t> pcm_;  // must outlive chunk_, which points into it
  double seconds_;
};

}  // namespace tk
