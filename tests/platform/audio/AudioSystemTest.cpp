#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <optional>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

using nlohmann::json;
using tk::AudioGroup;
using tk::AudioSystem;

namespace {
const json kBeep = {{"waveform", "square"}, {"frequency", 660}, {"duration", 0.5}};
const json kBlip = {{"waveform", "sine"}, {"frequency", 880}, {"duration", 0.05}};

class AudioSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = AudioSystem::Open(true);
    ASSERT_TRUE(opened.ok()) << opened.error().ToString();
    audio = std::move(*opened);
    ASSERT_FALSE(audio->IsSilent()) << "the dummy driver should open";
    audio->SetTickSource([this] { return ticks; });
  }
  std::unique_ptr<AudioSystem> audio;
  uint64_t ticks = 1000;
};

// The value of a result the test expects to succeed.
template <class T>
T Take(tk::Result<T> result) {
  if (!result.ok()) {
    ADD_FAILURE() << result.error().ToString();
    std::abort();
  }
  return std::move(result.value());
}

// Waits (in real time: the dummy driver consumes sound at its real rate) until pred or 3 s.
template <class Pred>
bool WaitFor(Pred pred) {
  for (int i = 0; i < 300 && !pred(); ++i) SDL_Delay(10);
  return pred();
}
}  // namespace

TEST_F(AudioSystemTest, SynthesizedClipMatchesTheDeviceFormat) {
  auto clip = audio->SynthesizeClip(kBeep, "beep");
  ASSERT_TRUE(clip.ok()) << clip.error().ToString();
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  const size_t frames = size_t(std::lround(0.5 * rate));
  EXPECT_EQ((*clip)->Chunk()->alen, frames * size_t(channels) * (SDL_AUDIO_BITSIZE(format) / 8));
  EXPECT_DOUBLE_EQ((*clip)->Length(), 0.5);
  bool nonSilent = false;
  for (Uint32 i = 0; i < (*clip)->Chunk()->alen && !nonSilent; ++i) nonSilent = (*clip)->Chunk()->abuf[i] != 0;
  EXPECT_TRUE(nonSilent);

  auto broken = audio->SynthesizeClip(json{{"waveform", "sine"}, {"duration", 1}}, "sounds:bad");
  ASSERT_FALSE(broken.ok());
  EXPECT_EQ(broken.error().field, "frequency");
  EXPECT_FALSE(audio->LoadClip("sounds/no-such-sound.wav").ok());
}

TEST_F(AudioSystemTest, LoadsWavFilesByResourcePath) {
  namespace fs = std::filesystem;
  const fs::path oldRoot = tk::Assets::Root();
  const fs::path root = fs::temp_directory_path() / ("tk-audio-" + std::to_string(getpid()));
  fs::create_directories(root / "sounds");
  {  // 0.2 s of 16-bit mono at 22050 Hz: a minimal RIFF/WAVE file
    const uint32_t rate = 22050, samples = 4410, dataBytes = samples * 2;
    std::ofstream out(root / "sounds/tone.wav", std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF"; u32(36 + dataBytes); out << "WAVEfmt "; u32(16); u16(1); u16(1); u32(rate); u32(rate * 2);
    u16(2); u16(16); out << "data"; u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(i % 50 < 25 ? 8000 : -8000));
    std::ofstream(root / "sounds/garbage.wav") << "not a sound";
  }
  tk::Assets::SetRoot(root);
  auto tone = audio->LoadClip("sounds/tone.wav");
  auto garbage = audio->LoadClip("sounds/garbage.wav");
  auto escape = audio->LoadClip("../tone.wav");
  tk::Assets::SetRoot(oldRoot);
  fs::remove_all(root);

  ASSERT_TRUE(tone.ok()) << tone.error().ToString();
  EXPECT_NEAR((*tone)->Length(), 0.2, 0.001);  // converted to the device rate, same length
  EXPECT_TRUE(audio->PlayOneShot(**tone));
  ASSERT_FALSE(garbage.ok());
  EXPECT_EQ(garbage.error().file, "sounds/garbage.wav");
  EXPECT_FALSE(escape.ok());
}

TEST_F(AudioSystemTest, SourcesPlayStopPauseAndCountTime) {
  auto clip = Take(audio->SynthesizeClip(kBeep, "beep"));
  auto a = Take(audio->CreateSource(AudioGroup::Music));
  auto b = Take(audio->CreateSource(AudioGroup::Music));
  ASSERT_NE(a->Channel(), b->Channel());

  a->Play(clip, true);
  b->Play(clip, true);  // two voices at once, as in a cross-fade
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_TRUE(b->IsPlaying());
  EXPECT_EQ(a->Time(), 0.0);

  ticks += 1500;
  EXPECT_DOUBLE_EQ(a->Time(), 1.5);  // keeps counting across loops
  a->Pause();
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_TRUE(a->IsPaused());
  ticks += 2000;
  EXPECT_DOUBLE_EQ(a->Time(), 1.5);
  a->Resume();
  ticks += 500;
  EXPECT_DOUBLE_EQ(a->Time(), 2.0);
  EXPECT_TRUE(a->IsPlaying());

  a->Stop();
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(a->Time(), 0.0);
  EXPECT_TRUE(b->IsPlaying());

  // A once clip ends by itself.
  auto blip = Take(audio->SynthesizeClip(kBlip, "blip"));
  a->Play(blip, false);
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_TRUE(WaitFor([&] { return !a->IsPlaying(); }));
}

TEST_F(AudioSystemTest, DevicePauseHoldsWhatPlaysUntilTheDevicePlaysOn) {
  // A hidden window: music and an effect stop where they are; what the game paused itself, and
  // a source started while hidden, keep to their own state; the hidden stretch is not counted.
  auto clip = Take(audio->SynthesizeClip(kBeep, "beep"));
  auto music = Take(audio->CreateSource(AudioGroup::Music));
  auto held = Take(audio->CreateSource(AudioGroup::Music));
  auto late = Take(audio->CreateSource(AudioGroup::Effects));
  music->Play(clip, true);
  held->Play(clip, true);
  held->Pause();
  ASSERT_TRUE(audio->PlayOneShot(*clip));
  ticks += 1000;
  // SDL_mixer marks a paused channel with SDL's tick count, which reads 0 in the device's first
  // millisecond (the channel would not count as paused).
  SDL_Delay(2);

  audio->SetDevicePaused(true);
  EXPECT_TRUE(audio->DevicePaused());
  EXPECT_FALSE(music->IsPlaying());
  for (int ch = 0; ch < AudioSystem::kSourceChannels + AudioSystem::kEffectChannels; ++ch)
    if (Mix_Playing(ch)) EXPECT_TRUE(Mix_Paused(ch)) << "channel " << ch << " plays on while hidden";
  EXPECT_FALSE(audio->PlayOneShot(*clip)) << "nobody hears it";
  late->Play(clip, true);
  EXPECT_TRUE(Mix_Paused(late->Channel()));
  ticks += 60000;  // a minute minimised
  EXPECT_DOUBLE_EQ(music->Time(), 1.0);

  audio->SetDevicePaused(false);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(late->IsPlaying());
  EXPECT_FALSE(held->IsPlaying()) << "the game's own pause outlasts the device's";
  EXPECT_TRUE(held->IsPaused());
  ticks += 500;
  EXPECT_DOUBLE_EQ(music->Time(), 1.5);
  held->Resume();
  EXPECT_TRUE(held->IsPlaying());
}

TEST_F(AudioSystemTest, VolumesCombineWithGroupsAtOnce) {
  auto clip = Take(audio->SynthesizeClip(kBeep, "beep"));
  auto music = Take(audio->CreateSource(AudioGroup::Music));
  auto effect = Take(audio->CreateSource(AudioGroup::Effects));
  music->Play(clip, true);
  effect->Play(clip, true);
  auto mixer = [](const auto& s) { return Mix_Volume(s->Channel(), -1); };

  music->SetVolume(0.5f);
  EXPECT_EQ(mixer(music), 64);
  music->SetVolume(7.0f);  // clamped
  EXPECT_EQ(mixer(music), MIX_MAX_VOLUME);
  audio->SetGroupVolume(AudioGroup::Music, 0.25f);
  EXPECT_EQ(mixer(music), 32);
  EXPECT_EQ(mixer(effect), MIX_MAX_VOLUME);  // the other group is untouched
  audio->SetGroupMuted(AudioGroup::Music, true);
  EXPECT_EQ(mixer(music), 0);
  EXPECT_TRUE(music->IsPlaying());  // muted music keeps its place
  audio->SetGroupMuted(AudioGroup::Music, false);
  EXPECT_EQ(mixer(music), 32);

  // One-shots use the effects pool, never a source's reserved channel.
  EXPECT_TRUE(audio->PlayOneShot(*clip, 0.5f));
  int oneShot = -1;
  for (int ch = 0; ch < AudioSystem::kSourceChannels + AudioSystem::kEffectChannels; ++ch)
    if (Mix_Playing(ch) && ch != music->Channel() && ch != effect->Channel()) oneShot = ch;
  ASSERT_GE(oneShot, AudioSystem::kSourceChannels);
  EXPECT_EQ(Mix_Volume(oneShot, -1), 64);
  audio->SetGroupVolume(AudioGroup::Effects, 0.5f);
  EXPECT_EQ(Mix_Volume(oneShot, -1), 32);
  EXPECT_EQ(mixer(effect), 64);
  audio->SetGroupMuted(AudioGroup::Effects, true);
  EXPECT_FALSE(audio->PlayOneShot(*clip));
}

TEST_F(AudioSystemTest, SourcePoolAndLifetimes) {
  std::vector<std::unique_ptr<tk::AudioSource>> sources;
  for (int i = 0; i < AudioSystem::kSourceChannels; ++i) sources.push_back(Take(audio->CreateSource()));
  EXPECT_FALSE(audio->CreateSource().ok());
  sources.pop_back();  // gives its channel back
  auto again = audio->CreateSource();
  ASSERT_TRUE(again.ok());

  EXPECT_FALSE(AudioSystem::Open(true).ok());  // one system at a time

  // A clip released while playing stops its channel; a source outliving the system goes silent.
  auto clip = Take(audio->SynthesizeClip(kBeep, "beep"));
  (*again)->Play(clip, true);
  clip.reset();  // the source still holds it
  EXPECT_TRUE((*again)->IsPlaying());
  audio.reset();
  EXPECT_FALSE((*again)->IsPlaying());
  (*again)->Play();
  (*again)->SetVolume(0.3f);
  EXPECT_EQ((*again)->Channel(), -1);
}

TEST(AudioSystemSilent, WorksSilentlyWhenTheDeviceCannotOpen) {
  std::optional<std::string> old;
  if (const char* v = std::getenv("SDL_AUDIODRIVER")) old = v;
  setenv("SDL_AUDIODRIVER", "tk-no-such-driver", 1);
  int warnings = 0;
  auto oldSink = tk::Log::SetSink([&](tk::LogLevel level, std::string_view module, std::string_view) {
    warnings += module == "audio" && level >= tk::LogLevel::Warn;
  });
  {
    auto opened = AudioSystem::Open(true);
    ASSERT_TRUE(opened.ok());
    auto& audio = *opened;
    EXPECT_TRUE(audio->IsSilent());
    auto clip = audio->SynthesizeClip(kBeep, "beep");
    ASSERT_TRUE(clip.ok());
    EXPECT_DOUBLE_EQ((*clip)->Length(), 0.5);
    EXPECT_FALSE(audio->PlayOneShot(**clip));
    auto source = audio->CreateSource();
    ASSERT_TRUE(source.ok());
    (*source)->Play(*clip, true);
    (*source)->SetVolume(0.5f);
    (*source)->Pause();
    (*source)->Resume();
    EXPECT_FALSE((*source)->IsPlaying());
    audio->SetGroupVolume(AudioGroup::Music, 0.2f);
    audio->StopAll();
    // Broken recipes are still reported on a silent machine.
    EXPECT_FALSE(audio->SynthesizeClip(json{{"waveform", "hum"}}, "x").ok());
  }
  tk::Log::SetSink(std::move(oldSink));
  old ? setenv("SDL_AUDIODRIVER", old->c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(warnings, 2);  // "no sound" once, and the broken recipe
}
