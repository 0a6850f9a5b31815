/*
 * Turns small JSON recipes into a ClipRecipe, synthesizes them into 16-bit samples and measures
 * the samples instead of comparing them with stored audio. Loudness is read as the peak of a
 * stretch and pitch as its rate of sign changes, so one set of checks serves different waveforms.
 * The last test feeds broken recipes and reads the field and file of the error that Parse returns.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/ClipRecipe.h"

using nlohmann::json;
using tk::ClipRecipe;

namespace {
int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
  int peak = 0;
  // The end is clipped to the buffer and an empty stretch gives 0. Widening to int comes before
  // abs, so -32768 gives 32768, which int16_t cannot hold.
  for (size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(int(s[i])));
  return peak;
}
// Zero crossings per second over a stretch: twice the frequency for the plain waveforms.
double CrossingRate(const std::vector<int16_t>& s, size_t from, size_t to, int rate) {
  int crossings = 0;
  // A zero sample counts as positive, so touching zero from above is no crossing. Unlike Peak this
  // does not clip: `to` must be above `from` and within the buffer.
  for (size_t i = from + 1; i < to; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  return crossings * double(rate) / double(to - from);
}
}  // namespace

TEST(ClipRecipe, SynthesizesTheExpectedLengthWithSoundAndEnvelope) {
  for (const char* wave : {"sine", "square", "triangle", "saw", "noise"}) {
    auto recipe = ClipRecipe::Parse(json{{"waveform", wave}, {"frequency", 440}, {"duration", 0.25},
                                         {"attack", 0.01}, {"decay", 0.05}, {"volume", 0.5}}, "t");
    ASSERT_TRUE(recipe.ok()) << wave << ": " << recipe.error().ToString();
    auto samples = recipe->Synthesize(22050);
    // The product is 5512.5, so the half sample is rounded up.
    ASSERT_EQ(samples.size(), 5513u) << wave;  // round(0.25 * 22050)
    EXPECT_EQ(samples.size(), recipe->SampleCount(22050));
    EXPECT_GT(Peak(samples, 1000, 3000), 8000) << wave;   // audible in the middle
    EXPECT_LE(Peak(samples, 0, 5513), 16384) << wave;     // never above the volume
    EXPECT_LT(std::abs(int(samples[0])), 200) << wave;    // the attack starts from silence
    // The decay covers about 1102 samples; these last 13 are roughly its final 1%.
    EXPECT_LT(Peak(samples, 5500, 5513), 1200) << wave;   // the decay ends near silence
    EXPECT_EQ(samples, recipe->Synthesize(22050)) << wave;  // deterministic, noise included
  }
}

TEST(ClipRecipe, SlidesAndArpeggiosChangePitch) {
  const int rate = 44100;
  auto slide = ClipRecipe::Parse(json{{"waveform", "sine"}, {"frequency", 200}, {"endFrequency", 800},
                                      {"duration", 1.0}}, "slide");
  ASSERT_TRUE(slide.ok());
  auto s = slide->Synthesize(rate);
  // The slide's ends differ by 800 / 200 = 4, but each window averages a tenth of a second of it,
  // so the factor asked for is lower.
  EXPECT_LT(CrossingRate(s, 0, 4410, rate), CrossingRate(s, 39690, 44100, rate) / 2.5);

  // Notes 0 and 12: the second half is an octave above the first.
  auto arp = ClipRecipe::Parse(json{{"waveform", "square"}, {"frequency", 300}, {"notes", {0, 12}},
                                    {"duration", 0.4}, {"attack", 0}, {"decay", 0}}, "arp");
  ASSERT_TRUE(arp.ok());
  auto a = arp->Synthesize(rate);
  // 8820 samples are 0.2 s, half the clip: 60 cycles of 300 Hz cross zero about 120 times, which
  // makes 600 a second.
  EXPECT_NEAR(CrossingRate(a, 0, 8820, rate), 600, 15);
  EXPECT_NEAR(CrossingRate(a, 8820, 17640, rate), 1200, 25);
}

TEST(ClipRecipe, BrokenRecipesNameTheField) {
  struct Case { json recipe; const char* field; };
  const json base = {{"waveform", "sine"}, {"frequency", 440}, {"duration", 0.1}};
  // Both helpers work on a copy of base, so one broken key does not leak into the next case.
  auto with = [&](const char* key, json value) { json j = base; j[key] = std::move(value); return j; };
  auto without = [&](const char* key) { json j = base; j.erase(key); return j; };
  const Case cases[] = {
      {without("waveform"), "waveform"},      {with("waveform", "organ"), "waveform"},
      {with("waveform", 3), "waveform"},      {without("frequency"), "frequency"},
      {with("frequency", -5), "frequency"},   {with("frequency", "high"), "frequency"},
      {with("endFrequency", 0), "endFrequency"}, {without("duration"), "duration"},
      {with("duration", 0), "duration"},      {with("duration", 1000), "duration"},
      {with("attack", -1), "attack"},         {with("volume", 1.5), "volume"},
      {with("notes", json::array()), "notes"}, {with("notes", {0, "x", 7}), "notes[1]"},
      {with("notes", {0, 100}), "notes[1]"},  {with("vibrato", 3), "vibrato"},
      {with("vibrato", {{"rate", 100}, {"depth", 1}}), "vibrato.rate"},
      {with("vibrato", {{"rate", 5}}), "vibrato.depth"},
      {with("vibrato", {{"rate", 5}, {"depth", 1}, {"shape", 1}}), "vibrato.shape"},
      {with("frequncy", 440), "frequncy"},    {json::array(), ""},
  };
  for (const auto& c : cases) {
    auto r = ClipRecipe::Parse(c.recipe, "sounds.json:coin");
    ASSERT_FALSE(r.ok()) << c.recipe.dump();
    // The match is exact: a misspelt key is reported under its own name, a bad note with its
    // index, and a recipe that is no object with an empty field.
    EXPECT_EQ(r.error().field, c.field) << c.recipe.dump();
    EXPECT_EQ(r.error().file, "sounds.json:coin");
  }
}
