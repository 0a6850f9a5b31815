// The music synthesizer: patterns become notes, bad descriptions name their field, and the
// rendered loop has the exact length and wraps its tails so that it loops seamlessly.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "presentation/sound/MusicSynth.h"

using nlohmann::json;

namespace {
// With the default tempo a step lasts 60 / 120 / 2 = 0.25 s, which the expected durations build
// on. Key 60 is the pitch of a "0" in a pattern, so "4" becomes 64.
json Song(json tracks, double tempo = 120) {
  return {{"kind", "music"}, {"tempo", tempo}, {"key", 60}, {"stepsPerBeat", 2}, {"tracks", std::move(tracks)}};
}
// Pattern "b" is four rests in each track, so a sequence can add silence without changing the
// number of notes.
json Track(const char* pattern, const char* sequence, const char* instrument = "square") {
  return {{"instrument", instrument}, {"patterns", {{"a", pattern}, {"b", ". . . ."}}}, {"sequence", sequence}};
}
}  // namespace

// The sequence plays "a" once, then twice raised by 5, then the rests of "b": 4 + 8 + 4 = 16
// steps. Each pass of "a" gives two notes, since the hold lengthens the first and the dot is a
// rest, hence six notes. The last transposed pass starts at step 8 with notes[4].
TEST(MusicSynthTest, PatternsBecomeNotesWithHoldsTranspositionAndRepeats) {
  auto m = MusicSynth::Parse(Song({Track("0 - 4 .", "a a+5*2 b")}), "song");
  ASSERT_TRUE(m.ok()) << m.error().ToString();
  EXPECT_EQ(m->Steps(), 16);
  EXPECT_DOUBLE_EQ(m->Duration(), 16 * 0.25);
  const auto& notes = m->Tracks()[0].notes;
  ASSERT_EQ(notes.size(), 6u);
  EXPECT_EQ(notes[0].pitch, 60);
  EXPECT_EQ(notes[0].length, 2) << "a \"-\" holds the note before it";
  EXPECT_EQ(notes[1].pitch, 64);
  EXPECT_EQ(notes[2].pitch, 65) << "a+5 transposes";
  EXPECT_EQ(notes[4].step, 8) << "*2 repeats";
}

TEST(MusicSynthTest, BadDescriptionsNameTheField) {
  // The bracketed number after a pattern name is the zero-based position of the token, so "0 - x
  // ." fails at a[2]. A hold with no note before it fails at a[0]. Tracks of 4 and 5 steps do not
  // match, and the later one gets the blame. Drums refuse a transposition, and an unknown key is
  // reported under its own name.
  struct Case {
    json song;
    std::string field;
  } cases[] = {
      {Song({Track("0 - 4 .", "a")}, 500), "tempo"},
      {Song(json::array()), "tracks"},
      {Song({Track("0 - 4 .", "a"), Track("0 - 4 . 5", "a")}), "tracks[1].sequence"},
      {Song({Track("0 - x .", "a")}), "tracks[0].patterns.a[2]"},
      {Song({Track("- 0 . .", "a")}), "tracks[0].patterns.a[0]"},
      {Song({Track("0 . . .", "c")}), "tracks[0].sequence"},
      {Song({Track("k . z .", "a", "drums")}), "tracks[0].patterns.a[2]"},
      {Song({Track("k . s .", "a+2", "drums")}), "tracks[0].sequence"},
      {Song({Track("0 . . .", "a", "kazoo")}), "tracks[0].instrument"},
      {Song({Track("0 . . .", "a*9999")}), "tracks[0].sequence"},
      {json{{"tempo", 120}, {"tracks", {Track("0", "a")}}, {"tempto", 1}}, "tempto"},
  };
  for (const auto& c : cases) {
    auto m = MusicSynth::Parse(c.song, "songs/x.json");
    // Stops here on a song that parses, because the lines below read the error.
    ASSERT_FALSE(m.ok()) << c.song.dump();
    EXPECT_EQ(m.error().file, "songs/x.json");
    EXPECT_EQ(m.error().field, c.field) << c.song.dump() << ": " << m.error().ToString();
  }
}

TEST(MusicSynthTest, RendersTheExactLoopAndWrapsTailsToTheStart) {
  // The last step holds a note whose release runs past the end; the first step is a rest.
  json song = Song({Track(". . . 12", "a")});
  // The note fills 0.75 s to 1.0 s of a 1 s loop, so a 0.2 s release would end at 1.2 s. That tail
  // has to be folded into the first 0.2 s of the buffer.
  song["tracks"][0]["release"] = 0.2;
  auto m = MusicSynth::Parse(song, "song");
  ASSERT_TRUE(m.ok()) << m.error().ToString();
  const int rate = 8000;
  const auto samples = m->Render(rate);
  ASSERT_EQ(samples.size(), size_t(4 * 0.25 * rate));
  int peakAtStart = 0;
  // Looks at the first 800 samples, well inside the folded tail. The pattern starts with rests, so
  // nothing else can sound there.
  for (size_t i = 0; i < size_t(0.1 * rate); ++i) peakAtStart = std::max(peakAtStart, std::abs(int(samples[i])));
  EXPECT_GT(peakAtStart, 1000) << "the tail of the last note sounds at the loop's start";
  EXPECT_EQ(samples, m->Render(rate)) << "rendering is deterministic";

  auto drums = MusicSynth::Parse(Song({Track("k s h o", "a", "drums")}), "drums");
  ASSERT_TRUE(drums.ok()) << drums.error().ToString();
  const auto beats = drums->Render(rate);
  int peak = 0;
  for (int16_t s : beats) peak = std::max(peak, std::abs(int(s)));
  EXPECT_GT(peak, 3000);
  // Samples are widened to int before abs, so a sample of -32768 would count as 32768 and fail
  // this bound.
  EXPECT_LE(peak, 32767);
}
