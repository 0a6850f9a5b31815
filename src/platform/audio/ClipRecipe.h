// A small recipe for a synthesized sound: one oscillator (sine, square, triangle, saw or noise)
// with a pitch slide, optional arpeggio notes and vibrato, under an attack/decay envelope.
// Parsed from a JSON object such as
//   {"waveform": "square", "frequency": 660, "endFrequency": 990, "duration": 0.12,
//    "notes": [0, 4, 7], "attack": 0.005, "decay": 0.04, "volume": 0.7,
//    "vibrato": {"rate": 6, "depth": 0.3}}
// and rendered to 16-bit mono PCM. Deterministic: the same recipe gives the same samples.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Result.h"

namespace tk {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct ClipRecipe {
  Waveform waveform = Waveform::Sine;
  float frequency = 440;     // Hz at the start (noise: how often the noise value changes, x2)
  float endFrequency = 440;  // Hz at the end; the pitch slides exponentially between the two
  std::vector<float> notes;  // semitone offsets played one after another (an arpeggio); empty: one note
  float duration = 0.1f;     // seconds, the whole clip
  float attack = 0.005f;     // seconds of fade-in at the start of each note
  float decay = 0.05f;       // seconds of fade-out at the end of each note
  float volume = 0.8f;       // 0..1
  float vibratoRate = 0;     // Hz; 0 means no vibrato
  float vibratoDepth = 0;    // semitones

  // Reads a recipe; a missing, unknown or out-of-range field is an Error naming `file` and the
  // field ("notes[2]", "vibrato.rate").
  static Result<ClipRecipe> Parse(const nlohmann::json& recipe, std::string_view file);

  // Number of mono samples Synthesize produces at a sample rate.
  size_t SampleCount(int sampleRate) const;
  // Renders the recipe as signed 16-bit mono samples at `sampleRate` Hz.
  std::vector<int16_t> Synthesize(int sampleRate) const;
};

}  // namespace tk
