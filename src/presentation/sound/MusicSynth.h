// The game's music: a small note-sequence synthesizer. A track file describes a loop as a tempo,
// a key and a few tracks (melody, bass, chords, drums), each written as short text patterns that
// a sequence strings together (with transposition), e.g.
//   {"kind": "music", "tempo": 132, "key": 60, "stepsPerBeat": 2,
//    "tracks": [{"instrument": "square", "octave": 1, "volume": 0.2,
//                "patterns": {"a": "0 - 4 - 7 - 4 ."}, "sequence": "a a+5 a+7 a"},
//               {"instrument": "drums", "volume": 0.5, "patterns": {"x": "k . h . s . h ."},
//                "sequence": "x x x x"}]}
// Tonal tokens are semitones above the key ("-" holds the previous note, "." rests); drum tokens
// combine k (kick), s (snare), h (closed hat), o (open hat). Rendering is deterministic, and note
// tails that run past the end wrap to the start, so the loop is seamless. docs/sound-format.md
// describes the format.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Result.h"

class MusicSynth {
 public:
  enum class Instrument { Sine, Square, Triangle, Saw, Drums };

  struct Note {
    int step = 0;      // start, in steps from the loop's start
    int length = 1;    // in steps (tonal notes); drums ignore it
    int pitch = 0;     // MIDI note number (tonal) or a drum mask (1 kick, 2 snare, 4 hat, 8 open hat)
  };

  struct Track {
    Instrument instrument = Instrument::Square;
    float volume = 0.3f;
    float attack = 0.01f;   // seconds
    float release = 0.08f;  // seconds of fade after the note ends
    std::vector<Note> notes;
  };

  // Reads a music description; bad data is an Error naming `file` and the field
  // ("tracks[1].patterns.a[3]").
  static tk::Result<MusicSynth> Parse(const nlohmann::json& json, std::string_view file);

  // Length of the loop in seconds.
  double Duration() const { return double(steps_) * StepSeconds(); }
  double StepSeconds() const { return 60.0 / tempo_ / stepsPerBeat_; }
  int Steps() const { return steps_; }
  const std::vector<Track>& Tracks() const { return tracks_; }
  // Number of mono samples Render produces at a sample rate.
  size_t SampleCount(int sampleRate) const;
  // Renders the whole loop as signed 16-bit mono samples.
  std::vector<int16_t> Render(int sampleRate) const;

 private:
  void RenderTonal(const Track& track, int rate, std::vector<float>& mix) const;
  void RenderDrums(const Track& track, int rate, std::vector<float>& mix) const;

  float tempo_ = 120;
  int stepsPerBeat_ = 2;
  float volume_ = 0.8f;
  int steps_ = 0;
  std::vector<Track> tracks_;
};
