/*
 * Checks a JSON recipe field by field, then renders it one sample at a time. Parse stops at the
 * first bad field and returns a recipe only when the whole object passes. Synthesize repeats none
 * of those checks, yet it divides by the duration and takes the logarithm of a frequency ratio, so
 * a recipe filled in by hand must keep the same ranges. Phase and held noise carry over between
 * samples, so they must be computed in order.
 */
#include "platform/audio/ClipRecipe.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace tk {
namespace {
constexpr float kMaxDuration = 30.0f;
constexpr float kMaxFrequency = 20000.0f;
// The error text in Parse spells out 64, so change both together.
constexpr size_t kMaxNotes = 64;
constexpr uint64_t kNoiseSeed = 0x5EED0F0015EULL;

struct Reader {
  const nlohmann::json& root;
  std::string file;

  Error Fail(const std::string& field, const std::string& message) const { return Error{file, field, message}; }

  // A number field inside [lo, hi]; nothing when absent. Sets `error` when present but bad.
  std::optional<float> Number(const nlohmann::json& obj, const char* key, const std::string& field, float lo,
                              float hi, std::optional<Error>& error) const {
    auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    if (!it->is_number()) {
      error = Fail(field, "must be a number");
      return std::nullopt;
    }
    double v = it->get<double>();
    // Both ends are allowed. NaN passes the two comparisons, so it needs the finite test. A bad
    // field returns nothing, just like an absent one, so callers must look at `error` before they
    // trust a default.
    if (!std::isfinite(v) || v < lo || v > hi) {
      error = Fail(field, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
      return std::nullopt;
    }
    return float(v);
  }
};

// Expects a phase in [0, 1). Triangle gives -1, 0, 1, 0 at phases 0, 0.25, 0.5, 0.75. noiseValue
// and lastNoisePhase are the caller's state between samples; a negative lastNoisePhase forces the
// first draw.
float Oscillator(Waveform w, double phase, float& noiseValue, double& lastNoisePhase, Random& noise) {
  switch (w) {
    case Waveform::Sine: return float(std::sin(2 * std::numbers::pi * phase));
    case Waveform::Square: return phase < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle: return float(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
    case Waveform::Saw: return float(2 * phase - 1);
    case Waveform::Noise:
      // Sample and hold: a new value twice per cycle, so the frequency colours the noise.
      if (std::floor(phase * 2) != std::floor(lastNoisePhase * 2) || lastNoisePhase < 0) noiseValue = noise.Range(-1.0f, 1.0f);
      lastNoisePhase = phase;
      return noiseValue;
  }
  return 0;
}
}  // namespace

Result<ClipRecipe> ClipRecipe::Parse(const nlohmann::json& json, std::string_view file) {
  Reader r{json, std::string(file)};
  if (!json.is_object()) return r.Fail("", "a sound recipe must be a JSON object");
  static const char* const kKnown[] = {"waveform", "frequency", "endFrequency", "notes", "duration",
                                       "attack", "decay", "volume", "vibrato"};
  // Runs before the required fields are looked up, so a misspelt "freq" is reported under its own
  // name and not as a missing frequency.
  for (const auto& item : json.items()) {
    const std::string& key = item.key();
    if (std::find_if(std::begin(kKnown), std::end(kKnown), [&](const char* k) { return key == k; }) == std::end(kKnown))
      return r.Fail(key, "unknown field");
  }

  ClipRecipe recipe;
  auto wave = json.find("waveform");
  if (wave == json.end()) return r.Fail("waveform", "is required");
  static const std::pair<const char*, Waveform> kWaves[] = {{"sine", Waveform::Sine}, {"square", Waveform::Square},
      {"triangle", Waveform::Triangle}, {"saw", Waveform::Saw}, {"noise", Waveform::Noise}};
  auto found = std::find_if(std::begin(kWaves), std::end(kWaves),
                            [&](const auto& w) { return wave->is_string() && *wave == w.first; });
  if (found == std::end(kWaves)) return r.Fail("waveform", "must be sine, square, triangle, saw or noise");
  recipe.waveform = found->second;

  std::optional<Error> error;
  auto freq = r.Number(json, "frequency", "frequency", 1, kMaxFrequency, error);
  if (error) return *error;
  if (!freq) return r.Fail("frequency", "is required");
  recipe.frequency = *freq;
  // Without an end frequency the start value is used, which makes the slide in Synthesize log2(1)
  // = 0.
  recipe.endFrequency = r.Number(json, "endFrequency", "endFrequency", 1, kMaxFrequency, error).value_or(*freq);
  if (error) return *error;
  auto duration = r.Number(json, "duration", "duration", 0, kMaxDuration, error);
  if (error) return *error;
  if (!duration) return r.Fail("duration", "is required");
  // Number lets the lower bound itself through, so zero needs its own test.
  if (*duration <= 0) return r.Fail("duration", "must be more than 0");
  recipe.duration = *duration;
  recipe.attack = r.Number(json, "attack", "attack", 0, kMaxDuration, error).value_or(recipe.attack);
  if (error) return *error;
  recipe.decay = r.Number(json, "decay", "decay", 0, kMaxDuration, error).value_or(recipe.decay);
  if (error) return *error;
  recipe.volume = r.Number(json, "volume", "volume", 0, 1, error).value_or(recipe.volume);
  if (error) return *error;

  if (auto notes = json.find("notes"); notes != json.end()) {
    if (!notes->is_array() || notes->empty() || notes->size() > kMaxNotes)
      return r.Fail("notes", "must be a list of 1 to 64 semitone offsets");
    for (size_t i = 0; i < notes->size(); ++i) {
      const auto& n = (*notes)[i];
      const std::string field = "notes[" + std::to_string(i) + "]";
      if (!n.is_number() || !std::isfinite(n.get<double>()) || std::fabs(n.get<double>()) > 48)
        return r.Fail(field, "must be a number of semitones between -48 and 48");
      recipe.notes.push_back(n.get<float>());
    }
  }
  if (auto vib = json.find("vibrato"); vib != json.end()) {
    if (!vib->is_object()) return r.Fail("vibrato", "must be an object with rate and depth");
    for (const auto& [key, value] : vib->items())
      if (key != "rate" && key != "depth") return r.Fail("vibrato." + key, "unknown field");
    auto rate = r.Number(*vib, "rate", "vibrato.rate", 0, 50, error);
    if (error) return *error;
    auto depth = r.Number(*vib, "depth", "vibrato.depth", 0, 12, error);
    if (error) return *error;
    if (!rate) return r.Fail("vibrato.rate", "is required");
    if (!depth) return r.Fail("vibrato.depth", "is required");
    recipe.vibratoRate = *rate;
    recipe.vibratoDepth = *depth;
  }
  return recipe;
}

// Rounds because float seconds seldom land on whole samples: 0.12f at 44100 Hz comes to just under
// 5292, which truncation would cut to 5291. A clip shorter than half a sample gives 0.
size_t ClipRecipe::SampleCount(int sampleRate) const {
  return sampleRate > 0 ? size_t(std::lround(double(duration) * sampleRate)) : 0;
}

std::vector<int16_t> ClipRecipe::Synthesize(int sampleRate) const {
  const size_t count = SampleCount(sampleRate);
  std::vector<int16_t> out(count);
  if (count == 0) return out;
  const size_t noteCount = notes.empty() ? 1 : notes.size();
  const double noteLength = double(duration) / double(noteCount);
  // Attack and decay never overlap: squeeze both to fit a short note.
  double a = attack, d = decay;
  if (a + d > noteLength) {
    // In a 0.04 s note, attack 0.005 and decay 0.04 ask for 0.045 s, so k is about 0.889 and they
    // shrink to about 0.0044 and 0.0356.
    const double k = noteLength / (a + d);
    a *= k, d *= k;
  }
  // The slide in octaves over the whole clip: 660 to 990 Hz is log2(1.5) = 0.585, so halfway
  // through the pitch is 660 * 2^0.2925, about 808 Hz.
  const double slide = std::log2(double(endFrequency) / frequency);
  Random noise(kNoiseSeed);
  float noiseValue = 0;
  double lastNoisePhase = -1, phase = 0;

  for (size_t i = 0; i < count; ++i) {
    const double t = double(i) / sampleRate;
    // Splits the clip by sample index: with 5292 samples and 3 notes, note 1 starts at i = 1764.
    const size_t note = std::min(noteCount - 1, i * noteCount / count);
    const double inNote = t - double(note) * noteLength;
    double semitones = notes.empty() ? 0 : notes[note];
    if (vibratoRate > 0) semitones += vibratoDepth * std::sin(2 * std::numbers::pi * vibratoRate * t);
    const double f = frequency * std::exp2(slide * (t / duration) + semitones / 12.0);

    double env = 1;
    if (a > 0 && inNote < a) env = inNote / a;
    // The sample count is rounded, so an inner note's last sample can lie a fraction past the
    // note's length; the max stops the fade from going negative there.
    if (const double tail = noteLength - inNote; d > 0 && tail < d) env *= std::max(0.0, tail / d);

    const float v = Oscillator(waveform, phase, noiseValue, lastNoisePhase, noise) * float(env) * volume;
    out[i] = int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    // Adding up phase steps keeps the wave continuous while f changes; computing it from f * t
    // would make it jump. The wrap keeps the phase in the range Oscillator expects.
    phase += f / sampleRate;
    phase -= std::floor(phase);
  }
  return out;
}

}  // namespace tk
