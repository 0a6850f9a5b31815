/*
 * Turns a JSON song description into the 16-bit samples of one loop. Parse validates the
 * description and flattens each track's patterns and sequence into notes on a step grid, whose
 * length the first track fixes for the others. Render gives each track its own float buffer, has
 * RenderTonal or RenderDrums fill it, then sums, scales and clips the buffers. The two renderers
 * depend on the pitch range that Parse enforces and on Render never handing them an empty buffer.
 */
#include "presentation/sound/MusicSynth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

#include "platform/core/Background.h"

namespace {
using nlohmann::json;

// These limits bound memory and rendering time. At tempo 132 with 2 steps per beat a step lasts 60
// / 132 / 2 = 0.227 s, so 120 seconds come to 528 steps, long before 4096.
constexpr int kMaxSteps = 4096;
constexpr double kMaxSeconds = 120;
// Single bits, so that one Note::pitch can carry several drums struck on the same step.
constexpr int kDrumKick = 1, kDrumSnare = 2, kDrumHat = 4, kDrumOpenHat = 8;

struct Reader {
  std::string file;
  tk::Error Fail(const std::string& field, const std::string& message) const { return {file, field, message}; }

  // Unknown keys are refused so that typos show up ("tempto").
  std::optional<tk::Error> OnlyKnown(const json& obj, std::initializer_list<const char*> known, const std::string& at) const {
    for (const auto& item : obj.items()) {
      const std::string& key = item.key();
      if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
        return Fail(at + key, "unknown field");
    }
    return std::nullopt;
  }

  // A number in [lo, hi]; `def` when absent; sets `error` when bad.
  double Number(const json& obj, const char* key, const std::string& field, double lo, double hi, double def,
                std::optional<tk::Error>& error, bool integer = false) const {
    auto it = obj.find(key);
    // An earlier error stays in place, so Parse can read several fields in a row, test `error`
    // once and still report the first bad one.
    if (it == obj.end() || error) return def;
    if (!it->is_number() || (integer && !it->is_number_integer())) {
      error = Fail(field, integer ? "must be a whole number" : "must be a number");
      return def;
    }
    const double v = it->get<double>();
    // NaN compares false with both bounds, hence the separate finiteness test.
    if (!std::isfinite(v) || v < lo || v > hi) {
      std::ostringstream s;
      s << "must be between " << lo << " and " << hi;
      error = Fail(field, s.str());
      return def;
    }
    return v;
  }
};

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// Takes the whole text or nothing: "7x", "" and values that overflow int give nullopt. The plus
// sign is removed first because from_chars does not accept one.
std::optional<int> ParseInt(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// A sequence entry: "a", "a+5", "a-2", "a*4", "a+5*2".
struct Entry {
  std::string pattern;
  int transpose = 0;
  int repeat = 1;
};

// Cuts the token from the right: "a+5*2" yields repeat 2, then transpose 5, and leaves the name
// "a". "a*2+5" is refused because "2+5" is not a number. A sequence therefore cannot reach a
// pattern whose name contains +, - or *.
std::optional<Entry> ParseEntry(const std::string& token) {
  Entry e;
  std::string rest = token;
  if (auto star = rest.find('*'); star != std::string::npos) {
    auto n = ParseInt(std::string_view(rest).substr(star + 1));
    if (!n || *n < 1 || *n > 64) return std::nullopt;
    e.repeat = *n;
    rest.resize(star);
  }
  const auto sign = rest.find_first_of("+-");
  if (sign != std::string::npos) {
    auto n = ParseInt(std::string_view(rest).substr(sign));
    if (!n || std::abs(*n) > 24) return std::nullopt;
    e.transpose = *n;
    rest.resize(sign);
  }
  if (rest.empty()) return std::nullopt;
  e.pattern = rest;
  return e;
}

// A fast sine: a table with linear interpolation (music renders millions of samples at load).
class SineTable {
 public:
  static constexpr int kSize = 2048;
  SineTable() {
    // The extra last entry closes the cycle, so that index i + 1 exists in the last interval too.
    for (int i = 0; i <= kSize; ++i) table_[size_t(i)] = float(std::sin(2 * std::numbers::pi * i / kSize));
  }
  // `phase` counts cycles and must lie in [0, 1), or the index leaves the table. Phase 0.25 gives
  // x = 512, the entry holding sin(pi/2) = 1.
  float operator()(double phase) const {
    const double x = phase * kSize;
    const int i = int(x);
    const float f = float(x - i);
    return table_[size_t(i)] + (table_[size_t(i) + 1] - table_[size_t(i)]) * f;
  }

 private:
  std::array<float, kSize + 1> table_{};
};

// Track workers may arrive here at the same time; the initialization of a function-local static is
// thread-safe.
const SineTable& Sine() {
  static const SineTable table;
  return table;
}

// The state must start non-zero: xorshift maps 0 to 0, and the output would stay at -1.
struct Noise {
  uint32_t state;
  float Next() {  // xorshift32 in [-1, 1]
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / 2147483648.0f - 1.0f;
  }
};
}  // namespace

tk::Result<MusicSynth> MusicSynth::Parse(const json& j, std::string_view file) {
  Reader r{std::string(file)};
  if (!j.is_object()) return r.Fail("", "music must be a JSON object");
  if (auto e = r.OnlyKnown(j, {"kind", "tempo", "key", "stepsPerBeat", "volume", "tracks", "comment"}, "")) return *e;
  MusicSynth m;
  std::optional<tk::Error> error;
  if (!j.contains("tempo")) return r.Fail("tempo", "is required");
  m.tempo_ = float(r.Number(j, "tempo", "tempo", 40, 240, 120, error));
  const int key = int(r.Number(j, "key", "key", 24, 96, 60, error, true));
  m.stepsPerBeat_ = int(r.Number(j, "stepsPerBeat", "stepsPerBeat", 1, 8, 2, error, true));
  m.volume_ = float(r.Number(j, "volume", "volume", 0, 1, 0.8, error));
  if (error) return *error;

  auto tracks = j.find("tracks");
  if (tracks == j.end() || !tracks->is_array() || tracks->empty() || tracks->size() > 8)
    return r.Fail("tracks", "must be a list of 1 to 8 tracks");
  static const std::map<std::string, Instrument> kInstruments = {{"sine", Instrument::Sine},
      {"square", Instrument::Square}, {"triangle", Instrument::Triangle}, {"saw", Instrument::Saw},
      {"drums", Instrument::Drums}};

  for (size_t ti = 0; ti < tracks->size(); ++ti) {
    const json& tj = (*tracks)[ti];
    const std::string at = "tracks[" + std::to_string(ti) + "]";
    if (!tj.is_object()) return r.Fail(at, "a track must be a JSON object");
    if (auto e = r.OnlyKnown(tj, {"name", "instrument", "octave", "volume", "attack", "release", "patterns",
                                  "sequence", "comment"}, at + ".")) return *e;
    Track track;
    auto inst = tj.find("instrument");
    if (inst == tj.end() || !inst->is_string() || !kInstruments.count(inst->get<std::string>()))
      return r.Fail(at + ".instrument", "must be sine, square, triangle, saw or drums");
    track.instrument = kInstruments.at(inst->get<std::string>());
    const int octave = int(r.Number(tj, "octave", at + ".octave", -3, 3, 0, error, true));
    track.volume = float(r.Number(tj, "volume", at + ".volume", 0, 1, track.volume, error));
    track.attack = float(r.Number(tj, "attack", at + ".attack", 0, 1, track.attack, error));
    track.release = float(r.Number(tj, "release", at + ".release", 0, 2, track.release, error));
    if (error) return *error;
    const bool drums = track.instrument == Instrument::Drums;

    auto patterns = tj.find("patterns");
    if (patterns == tj.end() || !patterns->is_object() || patterns->empty())
      return r.Fail(at + ".patterns", "must be an object of named patterns");
    // Tokens are checked only where the sequence uses them, so a pattern that is never named may
    // hold any text that is not blank.
    std::map<std::string, std::vector<std::string>> tokens;
    for (const auto& [name, text] : patterns->items()) {
      if (!text.is_string() || Split(text.get<std::string>()).empty())
        return r.Fail(at + ".patterns." + name, "must be a text of steps");
      tokens[name] = Split(text.get<std::string>());
    }
    auto seq = tj.find("sequence");
    if (seq == tj.end() || !seq->is_string() || Split(seq->get<std::string>()).empty())
      return r.Fail(at + ".sequence", "must be a text of pattern names");

    int step = 0;
    // Declared outside the entry loop, so a "-" that opens one pattern extends the last note of
    // the pattern before it. An index also survives `notes` reallocating, which a pointer would
    // not.
    int open = -1;  // index of the note a "-" extends
    for (const std::string& word : Split(seq->get<std::string>())) {
      auto entry = ParseEntry(word);
      if (!entry || !tokens.count(entry->pattern))
        return r.Fail(at + ".sequence", "\"" + word + "\" is not a pattern name (with +N, -N or *N)");
      if (drums && entry->transpose != 0) return r.Fail(at + ".sequence", "drums cannot be transposed");
      const auto& steps = tokens[entry->pattern];
      for (int rep = 0; rep < entry->repeat; ++rep) {
        for (size_t k = 0; k < steps.size(); ++k, ++step) {
          // Tested before the step is used, so exactly 4096 steps pass, and long repeats stop here
          // instead of growing `notes` further.
          if (step >= kMaxSteps) return r.Fail(at + ".sequence", "more than 4096 steps");
          const std::string& t = steps[k];
          const std::string field = at + ".patterns." + entry->pattern + "[" + std::to_string(k) + "]";
          if (t == ".") {
            open = -1;
          } else if (drums) {
            // "kh" becomes 1 | 4 = 5; a letter given twice changes nothing.
            int mask = 0;
            for (char c : t) {
              const int bit = c == 'k' ? kDrumKick : c == 's' ? kDrumSnare : c == 'h' ? kDrumHat : c == 'o' ? kDrumOpenHat : 0;
              if (!bit) return r.Fail(field, "a drum step is k, s, h, o (combined) or .");
              mask |= bit;
            }
            track.notes.push_back({step, 1, mask});
          } else if (t == "-") {
            if (open < 0) return r.Fail(field, "\"-\" holds a note, but no note sounds here");
            // "0 - 4 ." at the loop's start becomes two notes: step 0 with length 2, and step 2
            // with length 1.
            track.notes[size_t(open)].length++;
          } else {
            auto semis = ParseInt(t);
            if (!semis || std::abs(*semis) > 36) return r.Fail(field, "a step is semitones (-36 to 36), - or .");
            // With key 60, octave 1, token "7" and entry "a+5" this is 60 + 12 + 7 + 5 = 84. Each
            // part has its own limit, but the sum can still leave the range, hence the next test.
            const int pitch = key + 12 * octave + *semis + entry->transpose;
            if (pitch < 12 || pitch > 120) return r.Fail(field, "the note is out of the audible range");
            open = int(track.notes.size());
            track.notes.push_back({step, 1, pitch});
          }
        }
      }
    }
    // The loop has a single length, so a shorter track has to be filled up with rests.
    if (ti == 0) {
      m.steps_ = step;
    } else if (step != m.steps_) {
      return r.Fail(at + ".sequence", "has " + std::to_string(step) + " steps, the first track has " +
                                          std::to_string(m.steps_));
    }
    m.tracks_.push_back(std::move(track));
  }
  if (m.Duration() > kMaxSeconds) return r.Fail("tracks", "the loop is longer than 120 seconds");
  return m;
}

// At tempo 120 with 2 steps per beat a step is 0.25 s, so 16 steps at 44100 Hz make 4 * 44100 =
// 176400 samples.
size_t MusicSynth::SampleCount(int sampleRate) const {
  return sampleRate > 0 ? size_t(std::lround(Duration() * sampleRate)) : 0;
}

std::vector<int16_t> MusicSynth::Render(int sampleRate) const {
  const size_t count = SampleCount(sampleRate);
  std::vector<int16_t> out(count);
  // The renderers take positions modulo the buffer size, so an empty buffer must not reach them.
  if (count == 0) return out;
  // Tracks render side by side, each into its own buffer (they share nothing), then mix: the
  // three loops are most of what loading the sound table costs.
  std::vector<std::vector<float>> parts(tracks_.size());
  // Safe to run concurrently because `parts` already has its full size and each call writes only
  // its own element.
  auto renderTrack = [&](size_t t) {
    parts[t].assign(count, 0.0f);
    if (tracks_[t].instrument == Instrument::Drums)
      RenderDrums(tracks_[t], sampleRate, parts[t]);
    else
      RenderTonal(tracks_[t], sampleRate, parts[t]);
  };
  std::vector<std::thread> workers;
  // Advances only after a thread was created, so when creation throws it still names the first
  // track without a worker, and the loop after renderTrack(0) picks up from there.
  size_t next = 1;  // track 0 renders on this thread
  try {
    // Without threads (the web build) a thread that is made may never run: all render here.
    if (tk::Background::HasThreads())
      for (; next < tracks_.size(); ++next) workers.emplace_back(renderTrack, next);
  } catch (const std::system_error&) {
    // No thread to spare: the rest render here.
  }
  renderTrack(0);
  for (size_t t = next; t < tracks_.size(); ++t) renderTrack(t);
  // The joins must come before the mix reads `parts`; a std::thread destroyed while joinable would
  // also end the program.
  for (std::thread& w : workers) w.join();
  for (size_t i = 0; i < count; ++i) {
    float v = 0;
    for (const auto& part : parts) v += part[i];
    // Clamping before scaling flattens loud sums instead of letting them wrap in int16_t: a sum of
    // 1.5 at volume 0.8 is 1.2, becomes 1 and gives 32767.
    out[i] = int16_t(std::lround(std::clamp(v * volume_, -1.0f, 1.0f) * 32767.0f));
  }
  return out;
}

void MusicSynth::RenderTonal(const Track& track, int rate, std::vector<float>& mix) const {
  const size_t total = mix.size();
  const double step = StepSeconds() * rate;
  const size_t attack = size_t(track.attack * rate), release = size_t(track.release * rate);
  // The note decays a little towards a sustain level: a plucked, toy-like tone.
  const float decayPerSample = float(std::exp(-1.0 / (0.18 * rate)));
  const SineTable& sine = Sine();
  for (const Note& n : track.notes) {
    // Rounded from the exact position of each note, so rounding errors do not add up along the
    // loop.
    const size_t start = size_t(std::lround(n.step * step));
    const size_t length = size_t(std::lround(n.length * step));
    // The share of a cycle per sample, in equal temperament around pitch 69 = 440 Hz: pitch 60
    // gives 440 * 2^(-9/12) = 261.6 Hz.
    const double inc = 440.0 * std::exp2((n.pitch - 69) / 12.0) / rate;
    double phase = 0;
    float decay = 1, level = 0;
    // With release 0 the loop ends at `length`, so the division by `release` is never reached.
    for (size_t j = 0; j < length + release; ++j) {
      if (j < length) {
        // `decay` has a time constant of 0.18 s, so the level sinks from 1 towards 0.6: after 0.18
        // s it is 0.6 + 0.4 * 0.37 = 0.75. The attack multiplies this by a linear ramp from 0.
        level = (0.6f + 0.4f * decay) * (attack > 0 && j < attack ? float(j) / float(attack) : 1.0f);
        decay *= decayPerSample;
      }
      // The release fades from the last level reached, even in an unfinished attack, so it begins
      // without a jump.
      const float env = j < length ? level : level * (1.0f - float(j - length) / float(release));
      float v = 0;
      switch (track.instrument) {
        case Instrument::Sine: v = sine(phase); break;
        case Instrument::Square: v = phase < 0.5 ? 0.55f : -0.55f; break;
        // Phase 0 gives -1, 0.5 gives 1, and the value returns to -1 towards phase 1, so the wrap
        // makes no jump.
        case Instrument::Triangle: v = float(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase); break;
        case Instrument::Saw: v = float(2 * phase - 1) * 0.6f; break;
        case Instrument::Drums: break;
      }
      mix[(start + j) % total] += v * env * track.volume;  // tails wrap: the loop is seamless
      phase += inc;
      // One subtraction is enough while `inc` is below 1; the highest pitch Parse admits, 120, is
      // about 8372 Hz.
      if (phase >= 1) phase -= 1;
    }
  }
}

void MusicSynth::RenderDrums(const Track& track, int rate, std::vector<float>& mix) const {
  const size_t total = mix.size();
  const double step = StepSeconds() * rate;
  const SineTable& sine = Sine();
  // The fixed seed makes repeated renderings identical, while the state runs on from hit to hit,
  // so the noise varies within a track.
  Noise noise{0x7011CEEDu};
  // The factor per sample that brings an amplitude down to 1/e, about 37%, after `seconds`.
  auto decayOver = [rate](double seconds) { return float(std::exp(-1.0 / (seconds * rate))); };
  for (const Note& n : track.notes) {
    const size_t start = size_t(std::lround(n.step * step));
    auto add = [&](size_t j, float v) { mix[(start + j) % total] += v * track.volume; };
    // The drum tests are independent: mask 3 adds a kick and a snare at the same start.
    if (n.pitch & kDrumKick) {  // a sine dropping from 160 to 45 Hz: the low thump
      const size_t len = size_t(0.25 * rate);
      // Takes the frequency from 160 to 45 within 0.1 s; after that the pitch holds while the hit
      // fades out.
      const double drop = std::pow(45.0 / 160.0, 1.0 / (0.1 * rate));
      double f = 160, phase = 0;
      float amp = 1;
      const float k = decayOver(0.08);
      for (size_t j = 0; j < len; ++j) {
        add(j, sine(phase) * amp);
        phase += f / rate;
        phase -= std::floor(phase);
        if (f > 45) f *= drop;
        amp *= k;
      }
    }
    if (n.pitch & kDrumSnare) {  // noise and a short tone
      const size_t len = size_t(0.2 * rate);
      // The two start levels add up to 1, so the hit stays within [-1, 1] before the track volume.
      float amp = 0.6f, tone = 0.4f;
      const float k = decayOver(0.05), kt = decayOver(0.03);
      double phase = 0;
      for (size_t j = 0; j < len; ++j) {
        add(j, noise.Next() * amp + sine(phase) * tone);
        phase += 185.0 / rate;
        phase -= std::floor(phase);
        amp *= k;
        tone *= kt;
      }
    }
    if (n.pitch & (kDrumHat | kDrumOpenHat)) {  // high-passed noise, short or ringing
      // A step with both hats plays a single hit, the open one.
      const bool openHat = n.pitch & kDrumOpenHat;
      const size_t len = size_t((openHat ? 0.3 : 0.06) * rate);
      const float k = decayOver(openHat ? 0.08 : 0.012);
      float amp = 0.3f, last = 0;
      for (size_t j = 0; j < len; ++j) {
        const float x = noise.Next();
        // The difference of neighbouring samples weakens slow changes and keeps fast ones. It
        // spans [-2, 2], so halving brings it back to [-1, 1].
        add(j, (x - last) * 0.5f * amp);
        last = x;
        amp *= k;
      }
    }
  }
}
