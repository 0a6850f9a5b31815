// The sound manager on a manual clock (scene.Tick(1/60)) with the dummy audio driver and a small
// fixture table: effects now and delayed, the switches, music changes and cross-fades, ambience.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/save/PreferenceStore.h"
#include "presentation/sound/AudioSourceSmall.h"
#include "presentation/sound/SoundManager.h"
#include "ui/SettingPanel.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Two clocks run independently here. Scene ticks drive delays and fades, while the playback
// position follows the ticks field, in milliseconds, which tests move by hand. Advancing one does
// not advance the other.
struct SoundManagerTest : ::testing::Test {
  // The order matters: the asset root, the audio system, the preferences and the current scene are
  // in place before the manager is built, and one frame then runs before the test body.
  void SetUp() override {
    oldRoot = tk::Assets::Root();
    tk::Assets::SetRoot(std::filesystem::path(TK_FIXTURES) / "sound");
    auto opened = tk::AudioSystem::Open(true);
    ASSERT_TRUE(opened.ok()) << opened.error().ToString();
    audio = std::move(*opened);
    // Reads the field at each call, so a test moves playback by adding to ticks.
    audio->SetTickSource([this] { return ticks; });
    prefs = tk::PreferenceStore::OpenInMemory();
    tk::PreferenceStore::SetCurrent(prefs.get());
    scene = std::make_unique<tk::Scene>();
    scene->MakeCurrent();
    manager = MakeManager();
    scene->Tick(kFrame);
  }
  void TearDown() override {
    // A static switch that outlives the fixture, so a test that turned it off must not affect the
    // next one.
    SettingPanel::isSFXEnabled = true;
    // The scene and its components go first, while the preferences, the asset root and the audio
    // system are still there for them.
    scene.reset();
    tk::PreferenceStore::SetCurrent(nullptr);
    tk::Assets::SetRoot(oldRoot);
  }

  // Builds the whole tree detached and lets the scene adopt it last, so the four players already
  // exist when the manager enters the scene. The scene owns the result and the returned pointer is
  // borrowed.
  SoundManager* MakeManager() {
    auto root = std::make_unique<tk::GameObject>("Sound");
    root->AddComponent<SoundManager>();
    for (const char* name : {"Sfx", "Music", "Lava", "Ambience"}) {
      auto* player = root->CreateChild(name)->AddComponent<AudioPlayer>();
      player->loop = std::string(name) != "Sfx";
    }
    // Children are fetched by creation order: 1 is Music and 2 is Lava, so reordering the names
    // above would set up the wrong players.
    root->GetChild(1)->GetComponent<AudioPlayer>()->music = true;
    root->GetChild(2)->GetComponent<AudioPlayer>()->clipPath = "sounds/loop";
    return scene->Adopt(std::move(root))->GetComponent<SoundManager>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Tick(kFrame);
  }
  AudioPlayer& music() { return *manager->musicPlayer; }
  std::string MusicName() { return music().clip() ? music().clip()->Name() : ""; }

  std::filesystem::path oldRoot;
  std::unique_ptr<tk::AudioSystem> audio;
  uint64_t ticks = 1000;
  std::unique_ptr<tk::PreferenceStore> prefs;
  std::unique_ptr<tk::Scene> scene;
  // Borrowed from the scene, so it dangles once the scene is reset or the manager's object is
  // destroyed.
  SoundManager* manager = nullptr;
};
}  // namespace

TEST_F(SoundManagerTest, TakesItsPlayersFromItsChildrenAndRegistersOnce) {
  EXPECT_EQ(SoundManager::Instance, manager);
  EXPECT_TRUE(manager->loadErrors().empty());
  EXPECT_EQ(manager->sfxPlayer->gameObject()->name, "Sfx");
  EXPECT_EQ(manager->ambiencePlayer->gameObject()->name, "Ambience");
  ASSERT_TRUE(manager->lavaSource->clip());
  EXPECT_EQ(manager->lavaSource->clip()->Name(), "sounds/loop");

  SoundManager* second = MakeManager();
  EXPECT_EQ(SoundManager::Instance, manager) << "the first manager stays the instance";
  // Destruction is checked after one more frame. The instance then becomes null instead of passing
  // to the second manager, which is still in the scene.
  tk::Component::Destroy(manager->gameObject());
  Frames(1);
  EXPECT_EQ(SoundManager::Instance, nullptr);
  (void)second;
}

TEST_F(SoundManagerTest, PlaysTheLastEntryOfANameAndNothingForAMissingOne) {
  AudioPlayer& sfx = *manager->sfxPlayer;
  // The fixture table has no clip for this name. Neither that nor an empty clip counts as a
  // one-shot.
  manager->PlaySFX(SFX::comboSlice, 1, 0);
  manager->PlaySFX(SoundManager::Clip(), 1, 0);
  EXPECT_EQ(sfx.oneShotCount, 0);
  manager->PlaySFX(SFX::clickSFX, 0.7f, 0);
  EXPECT_EQ(sfx.oneShotCount, 1);
  EXPECT_EQ(sfx.lastOneShotClip, "sounds/b");
  EXPECT_FLOAT_EQ(sfx.lastOneShotVolume, 0.7f);
  manager->PlayClickSFX();
  EXPECT_FLOAT_EQ(sfx.lastOneShotVolume, 1.0f);
}

TEST_F(SoundManagerTest, DelayedEffectsPlayLouderAndStopFadeAmbienceCancelsThem) {
  AudioPlayer& sfx = *manager->sfxPlayer;
  manager->PlaySFX(SFX::popUpOpen, 0.5f, 0.2f);
  // The 0.2 s delay is 12 frames. Checking after 11 and again after 13 leaves a frame of rounding
  // on either side.
  Frames(11);
  EXPECT_EQ(sfx.oneShotCount, 0) << "not before the delay";
  Frames(2);
  EXPECT_EQ(sfx.oneShotCount, 1);
  // The delayed effect asked for at 0.5 is heard at 0.65, whereas the undelayed one in the test
  // above keeps the volume it was given.
  EXPECT_FLOAT_EQ(sfx.lastOneShotVolume, 0.65f);

  AudioPlayer& ambience = *manager->ambiencePlayer;
  manager->PlayAmbience(manager->GetClipByPath("sounds/loop"), 0.5f);
  ASSERT_TRUE(ambience.isPlaying());
  manager->PlaySFX(SFX::popUpOpen, 0.5f, 0.2f);
  manager->StopFadeAmbience();
  // Twenty frames are enough for the 12-frame delay to have run out, so an unchanged count shows
  // that the effect was cancelled.
  Frames(20);
  EXPECT_EQ(sfx.oneShotCount, 1) << "the pending effect was stopped";
  EXPECT_TRUE(ambience.isPlaying());
  // The fade takes 1/60 off the volume each frame, so 20 frames bring 0.5 down to about 0.17. The
  // bound of 0.25 allows a few frames of slack. After 35 frames the volume has passed zero, which
  // takes 30, and the player has stopped.
  EXPECT_LT(ambience.volume, 0.5f - 15 * kFrame);
  Frames(15);
  EXPECT_FALSE(ambience.isPlaying()) << "faded out by the frame time each frame, then stopped";
}

TEST_F(SoundManagerTest, EffectsOffSilencesEffectsAmbienceLavaAndHidesSmallSources) {
  SettingPanel::isSFXEnabled = false;
  manager->PlaySFX(SFX::clickSFX, 1, 0);
  manager->PlaySFX(SFX::clickSFX, 1, 0.1f);
  manager->PlayAmbience(manager->GetClipByPath("sounds/loop"), 1);
  manager->PlayLavaSource();
  // Longer than the 0.1 s delay of the second effect, so it too had its chance to play.
  Frames(10);
  EXPECT_EQ(manager->sfxPlayer->oneShotCount, 0);
  EXPECT_FALSE(manager->ambiencePlayer->isPlaying());
  EXPECT_FALSE(manager->lavaSource->isPlaying());
  auto* hidden = scene->CreateObject("Pickup");
  // Adding the component is enough to deactivate the object while effects are off; no frame has to
  // run.
  hidden->AddComponent<AudioSourceSmall>();
  EXPECT_FALSE(hidden->activeSelf());

  SettingPanel::isSFXEnabled = true;
  auto* shown = scene->CreateObject("Button");
  auto* small = shown->AddComponent<AudioSourceSmall>();
  EXPECT_TRUE(shown->activeSelf());
  // The small source has no player of its own in this test: its sound shows up as a one-shot at
  // full volume on the manager's effects player.
  small->PlaySFX(manager->GetClipByPath("sounds/a"));
  EXPECT_EQ(manager->sfxPlayer->oneShotCount, 1);
  EXPECT_FLOAT_EQ(manager->sfxPlayer->lastOneShotVolume, 1.0f);
  manager->PlayLavaSource();
  EXPECT_TRUE(manager->lavaSource->isPlaying());
  manager->StopSFX();
  EXPECT_FALSE(manager->lavaSource->isPlaying());
}

// Song and volume are handled apart: a request for the track already playing keeps the clip and
// its position and sets the volume at once, through PlayMusic and ChangeMusic alike.
TEST_F(SoundManagerTest, AskingForThePlayingTrackOnlyChangesItsVolume) {
  manager->PlayMusic(SFX::theme, 0.25f);
  ASSERT_TRUE(manager->IsMusicPlaying());
  const auto clip = music().clip();
  // Moves playback on by 2 s, so that a restart would show as a position of 0.
  ticks += 2000;
  manager->PlayMusic(SFX::theme, 0.8f);
  EXPECT_FALSE(manager->isChanging);
  EXPECT_EQ(music().clip(), clip);
  EXPECT_FLOAT_EQ(music().volume, 0.8f);
  EXPECT_NEAR(music().time(), 2.0, 1e-9) << "not restarted";
  manager->ChangeMusic(SFX::theme, 0.4f, false, false);
  EXPECT_FLOAT_EQ(music().volume, 0.4f);
  manager->ChangeMusic(SFX::comboSlice, 1, false, false);
  EXPECT_EQ(MusicName(), "sounds/song1") << "a name without a clip leaves the music alone";

  // Returns the volume from before the call. That it is still 0.4 also shows that the request for
  // a name without a clip did not touch it.
  EXPECT_FLOAT_EQ(manager->ChangeVolumn(0.3f), 0.4f);
  manager->StopMusic();
  EXPECT_FLOAT_EQ(music().volume, 0.1f);
  EXPECT_TRUE(manager->IsMusicPlaying()) << "stopping only lowers the music";
  manager->PauseMusic();
  EXPECT_FALSE(manager->IsMusicPlaying());
  manager->ContinueMusic();
  EXPECT_TRUE(manager->IsMusicPlaying());
  // This call finds the music already playing. The volume ends at 0.5, not at the 0.1 that
  // StopMusic left.
  manager->ContinueMusic();
  EXPECT_FLOAT_EQ(music().volume, 0.5f);
}

// The second change is requested while the first is still running and has to wait its turn. Each
// cross-fade lowers the old track for about 30 frames and then raises the new one for about 30, so
// the expected marks are near frames 30, 60, 90 and 120.
TEST_F(SoundManagerTest, BackToBackCrossFadesRunOneAfterTheOther) {
  manager->PlayMusic(SFX::theme, 1);
  manager->ChangeMusic(SFX::menutheme, 0.8f, false, false);
  manager->ChangeMusic(SFX::buildTheme, 0.6f, false, false);
  EXPECT_TRUE(manager->isChanging);
  struct Frame {
    std::string clip;
    float volume;
  };
  std::vector<Frame> frames{{MusicName(), music().volume}};
  // Capped at 200 frames, so a fade that never ends fails the assertion below instead of hanging
  // the test.
  for (int i = 0; i < 200 && (manager->isChanging || frames.size() < 5); ++i) {
    scene->Tick(kFrame);
    frames.push_back({MusicName(), music().volume});
  }
  ASSERT_FALSE(manager->isChanging);
  // Frame indices where the second track starts, where it reaches its volume, and where the
  // third starts: about half a second (30 frames) apart, each leg moving one way only.
  auto firstWith = [&](size_t from, auto pred) {
    while (from < frames.size() && !pred(frames[from])) ++from;
    // Gives frames.size() when nothing matches. Each search starts where the last one ended, so a
    // miss carries through to buildStarts and is caught by the one assertion on it.
    return from;
  };
  const size_t menuStarts = firstWith(0, [](const Frame& f) { return f.clip == "sounds/song2"; });
  // An exact float comparison: the fade must land on the requested volume itself, not merely come
  // near it.
  const size_t menuFull = firstWith(menuStarts, [](const Frame& f) { return f.volume == 0.8f; });
  const size_t buildStarts = firstWith(menuFull, [](const Frame& f) { return f.clip == "sounds/song3"; });
  ASSERT_LT(buildStarts, frames.size());
  EXPECT_NEAR(double(menuStarts), 30, 2);
  EXPECT_NEAR(double(menuFull - menuStarts), 30, 2);
  EXPECT_NEAR(double(buildStarts - menuFull), 30, 2) << "the second cross-fade waited for the first";
  EXPECT_NEAR(double(frames.size() - 1 - buildStarts), 30, 2);
  for (size_t k = 1; k < frames.size(); ++k) {
    // The two falling legs must drop strictly. The frame where a new track starts belongs to the
    // rising leg, which may also stay level.
    if (k < menuStarts || (k > menuFull && k < buildStarts))
      EXPECT_LT(frames[k].volume, frames[k - 1].volume) << "frame " << k;
    else
      EXPECT_GE(frames[k].volume, frames[k - 1].volume) << "frame " << k;
  }
  EXPECT_FLOAT_EQ(frames[menuFull].volume, 0.8f);
  EXPECT_FLOAT_EQ(frames.back().volume, 0.6f);
  EXPECT_EQ(MusicName(), "sounds/song3");
  EXPECT_TRUE(manager->IsMusicPlaying());
}

TEST_F(SoundManagerTest, MusicOffPausesNewMusicAndIgnoresChanges) {
  prefs->SetInt("MusicOn", 0);
  manager->PlayMusic(SFX::theme, 1);
  EXPECT_FALSE(manager->IsMusicPlaying());
  EXPECT_TRUE(music().isPaused());
  // Ignored even though it asks for a change without a fade. The name checked next also shows that
  // PlayMusic did set its clip before pausing it.
  manager->ChangeMusic(SFX::menutheme, 1, true, false);
  EXPECT_EQ(MusicName(), "sounds/song1");
}

TEST_F(SoundManagerTest, ChangingWithoutFadeCanKeepThePlaybackPosition) {
  manager->PlayMusic(SFX::theme, 1);
  ticks += 1500;
  // The third argument skips the fade and the fourth carries the position over, so the new track
  // starts at 1.5 s.
  manager->ChangeMusic(SFX::menutheme, 0.7f, true, true);
  EXPECT_EQ(MusicName(), "sounds/song2");
  EXPECT_FLOAT_EQ(music().volume, 0.7f);
  EXPECT_NEAR(music().time(), 1.5, 1e-9);
  // The position would be 1.5 + 3 = 4.5 s, which a 4 s loop wraps to 0.5.
  ticks += 3000;
  EXPECT_NEAR(music().time(), 0.5, 1e-9) << "the loop wraps";
  manager->ChangeMusic(SFX::buildTheme, 0.7f, true, false);
  EXPECT_NEAR(music().time(), 0.0, 1e-9);
}

TEST_F(SoundManagerTest, ShippedPrefabBuildsTheManager) {
  // The fixture's manager has to be gone first, because an existing manager would stay the
  // instance. The root then goes back, so that the prefab and its table come from the shipped
  // assets.
  scene.reset();
  tk::Assets::SetRoot(oldRoot);
  scene = std::make_unique<tk::Scene>();
  scene->MakeCurrent();
  auto tree = tk::SceneLoader::Load("prefabs/SoundManager");
  ASSERT_TRUE(tree.ok()) << tree.error().ToString();
  auto* m = scene->Adopt(std::move(*tree))->GetComponent<SoundManager>();
  ASSERT_TRUE(m);
  EXPECT_EQ(SoundManager::Instance, m);
  EXPECT_TRUE(m->loadErrors().empty());
  ASSERT_TRUE(m->sfxPlayer && m->musicPlayer && m->lavaSource && m->ambiencePlayer);
  EXPECT_TRUE(m->musicPlayer->music);
  m->PlayMusic(SFX::menutheme, 1);
  EXPECT_TRUE(m->IsMusicPlaying());
  m->PlayLavaSource();
  EXPECT_TRUE(m->lavaSource->isPlaying());
}
