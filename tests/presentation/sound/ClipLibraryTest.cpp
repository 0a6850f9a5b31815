// Clip references: recipes, layered recipes and music built once each, files by path, and the
// rotated copy of a loop that keeps a playback position.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <nlohmann/json.hpp>

#include <cstring>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Assets.h"
#include "presentation/sound/ClipLibrary.h"

using nlohmann::json;

// Two layers are mixed into one buffer that lasts until the later one ends: the square runs from
// 0.2 s to 0.3 s, and the sine, which gives no start, sounds from 0 to 0.05 s. At 1000 samples a
// second that makes 300 samples, with sound in about 0 to 49 and 200 to 299.
TEST(ClipLibraryTest, LayersMixAtTheirStartTimes) {
  const json layers = {{"kind", "layers"},
                       {"layers", {{{"waveform", "square"}, {"frequency", 440}, {"duration", 0.1}, {"start", 0.2}},
                                   {{"waveform", "sine"}, {"frequency", 220}, {"duration", 0.05}}}}};
  double seconds = 0;
  // Starts out wrong on purpose, so the check below proves that Render writes the flag.
  bool isMusic = true;
  auto samples = ClipLibrary::Render(layers, "sounds/x.json", 1000, seconds, isMusic);
  ASSERT_TRUE(samples.ok()) << samples.error().ToString();
  EXPECT_FALSE(isMusic);
  EXPECT_NEAR(seconds, 0.3, 1e-6);
  ASSERT_EQ(samples->size(), 300u);
  // Begins ten samples after the sine's nominal end at 50 and stops right before the square enters
  // at 200.
  for (size_t i = 60; i < 200; ++i) ASSERT_EQ((*samples)[i], 0) << "nothing sounds between the layers, at " << i;
  EXPECT_NE((*samples)[250], 0);

  json bad = layers;
  // The error has to carry the index of the faulty layer, so the second layer is the one broken.
  bad["layers"][1]["frequency"] = -3;
  auto broken = ClipLibrary::Render(bad, "sounds/x.json", 1000, seconds, isMusic);
  ASSERT_FALSE(broken.ok());
  EXPECT_EQ(broken.error().field, "layers[1].frequency");
  EXPECT_EQ(broken.error().file, "sounds/x.json");
  bad = {{"kind", "chord"}};
  EXPECT_EQ(ClipLibrary::Render(bad, "f", 1000, seconds, isMusic).error().field, "kind");
}

// The asset root is global state, so it is saved first and put back after the inner block has
// destroyed the library and the audio system.
TEST(ClipLibraryTest, BuildsEachReferenceOnceAndRotatesLoops) {
  const auto oldRoot = tk::Assets::Root();
  tk::Assets::SetRoot(std::filesystem::path(TK_FIXTURES) / "sound");
  {
    auto audio = tk::AudioSystem::Open(true);
    ASSERT_TRUE(audio.ok());
    // The library is handed a raw pointer to the audio system, so it is declared after it and
    // destroyed before it.
    ClipLibrary library(audio->get());
    auto a = library.Get("sounds/a");
    ASSERT_TRUE(a.ok()) << a.error().ToString();
    // Compares the clip handles rather than their contents: a second request must give back the
    // clip already built.
    EXPECT_EQ(*library.Get("sounds/a"), *a);
    EXPECT_DOUBLE_EQ((*a)->Length(), 0.05);
    // An unknown recipe, an unknown file and a path that climbs out of the root each come back as
    // an error, not as an empty clip.
    EXPECT_FALSE(library.Get("sounds/none").ok());
    EXPECT_FALSE(library.Get("sounds/none.wav").ok());
    EXPECT_FALSE(library.Get("../secrets").ok());
    EXPECT_EQ(library.StartingAt(*a, 0.02), *a) << "effects are not rotated";

    auto song = library.Get("sounds/song1");
    ASSERT_TRUE(song.ok()) << song.error().ToString();
    EXPECT_DOUBLE_EQ((*song)->Length(), 4.0);
    auto later = library.StartingAt(*song, 1.5);
    ASSERT_NE(later, *song);
    EXPECT_EQ(later->Name(), (*song)->Name());
    EXPECT_EQ(later->Chunk()->alen, (*song)->Chunk()->alen);
    // Bytes per frame, from the byte length and the 4 s duration. At 44100 Hz with 16-bit stereo,
    // for example, 705600 / 176400 = 4.
    const Uint32 frame = (*song)->Chunk()->alen / Uint32(4.0 * (*audio)->SampleRate());
    // The time is cut to whole frames before it is multiplied, so the offset cannot land inside a
    // frame. In the same example, 66150 frames * 4 = 264600 bytes.
    const Uint32 offset = Uint32(1.5 * (*audio)->SampleRate()) * frame;
    EXPECT_EQ(std::memcmp(later->Chunk()->abuf, (*song)->Chunk()->abuf + offset, 1000), 0)
        << "the copy starts 1.5 s into the loop";
  }
  {
    ClipLibrary silent(nullptr);
    auto song = silent.Get("sounds/song1");
    ASSERT_TRUE(song.ok()) << song.error().ToString();
    EXPECT_TRUE((*song)->IsSilent());
    EXPECT_DOUBLE_EQ((*song)->Length(), 4.0) << "a silent run still knows the lengths";
    EXPECT_FALSE(silent.Get("sounds/bad").ok()) << "and still checks the descriptions";
  }
  tk::Assets::SetRoot(oldRoot);
}

TEST(ClipLibraryTest, PrefetchedReferencesGiveTheSameClipsAndErrors) {
  const auto oldRoot = tk::Assets::Root();
  tk::Assets::SetRoot(std::filesystem::path(TK_FIXTURES) / "sound");
  {
    auto audio = tk::AudioSystem::Open(true);
    ASSERT_TRUE(audio.ok());
    ClipLibrary direct(audio->get()), prefetched(audio->get());
    // The two broken references and the missing file are queued as well, because a failure on the
    // worker must reach Get with the same text as a direct one.
    prefetched.Prefetch({"sounds/a", "sounds/song1", "sounds/bad", "sounds/none", "sounds/none.wav"});
    // Asked for at once: Get waits for the worker rather than rendering twice or failing.
    for (const char* ref : {"sounds/song1", "sounds/a", "sounds/bad", "sounds/none", "sounds/none.wav"}) {
      auto want = direct.Get(ref);
      auto got = prefetched.Get(ref);
      ASSERT_EQ(got.ok(), want.ok()) << ref;
      if (!want.ok()) {
        EXPECT_EQ(got.error().ToString(), want.error().ToString()) << ref;
        continue;
      }
      EXPECT_DOUBLE_EQ((*got)->Length(), (*want)->Length()) << ref;
      // Must hold before the memcmp, which reads the whole of the wanted length from both buffers.
      ASSERT_EQ((*got)->Chunk()->alen, (*want)->Chunk()->alen) << ref;
      EXPECT_EQ(std::memcmp((*got)->Chunk()->abuf, (*want)->Chunk()->abuf, (*want)->Chunk()->alen), 0) << ref;
    }
    EXPECT_TRUE(prefetched.PrefetchDone());
    EXPECT_NE(prefetched.StartingAt(*prefetched.Get("sounds/song1"), 1.0), *prefetched.Get("sounds/song1"))
        << "a prefetched loop keeps its samples for rotated copies";
  }
  tk::Assets::SetRoot(oldRoot);
}
