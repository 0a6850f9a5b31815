// The sound table: lookups, pools, a broken table that still loads what it can, and the
// shipped table with a playable clip for every named sound.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Assets.h"
#include "platform/core/Random.h"
#include "presentation/sound/SoundTable.h"

namespace {
// Leaves the choice of assets to each test: the shipped root stays in force unless UseFixtures is
// called, and TearDown restores it in either case. The audio system is a member, so it outlives
// the tables that the tests create on its raw pointer.
struct SoundTableTest : ::testing::Test {
  void SetUp() override {
    oldRoot = tk::Assets::Root();
    auto opened = tk::AudioSystem::Open(true);
    ASSERT_TRUE(opened.ok()) << opened.error().ToString();
    audio = std::move(*opened);
  }
  void TearDown() override { tk::Assets::SetRoot(oldRoot); }
  void UseFixtures() { tk::Assets::SetRoot(std::filesystem::path(TK_FIXTURES) / "sound"); }
  std::filesystem::path oldRoot;
  std::unique_ptr<tk::AudioSystem> audio;
};
}  // namespace

TEST_F(SoundTableTest, LastEntryOfANameWinsAndAMissingNameHasNoClip) {
  UseFixtures();
  SoundTable table(audio.get());
  EXPECT_TRUE(table.Load("data/SoundTable.json").empty());
  ASSERT_TRUE(table.GetClip(SFX::clickSFX));
  EXPECT_EQ(table.GetClip(SFX::clickSFX)->Name(), "sounds/b");
  EXPECT_EQ(table.GetClip(SFX::popUpOpen)->Name(), "sounds/a");
  // Compares handles: a named sound and a pool entry with the same reference share one clip.
  EXPECT_EQ(table.GetClip(SFX::popUpOpen), table.GetKillClip(0)) << "one reference builds one clip";
  EXPECT_FALSE(table.GetClip(SFX::comboSlice));
  EXPECT_EQ(table.GetKillClip(1)->Name(), "sounds/b");
  // An index past the end and a negative one both give an empty clip rather than an error.
  EXPECT_FALSE(table.GetKillClip(2));
  EXPECT_FALSE(table.GetKillClip(-1));
  EXPECT_FALSE(table.GetLoseClip()) << "an empty pool gives no clip";
}

TEST_F(SoundTableTest, PoolsDrawEveryElementFromTheGlobalGenerator) {
  UseFixtures();
  SoundTable table(audio.get());
  ASSERT_TRUE(table.Load("data/SoundTable.json").empty());
  tk::Random::Global().Seed(7);
  std::set<std::string> seen;
  // With two elements, 50 draws make it very unlikely that one is missed, and the fixed seed makes
  // the outcome the same on each run. The exact set also rules out a clip from outside the pool.
  for (int i = 0; i < 50; ++i) seen.insert(table.GetWinClip()->Name());
  EXPECT_EQ(seen, (std::set<std::string>{"sounds/a", "sounds/b"}));
  tk::Random::Global().Seed(7);
  const std::string first = table.GetWinClip()->Name();
  // Seeding again right before the draw must repeat the first result, which would fail if the pool
  // drew from a generator of its own.
  tk::Random::Global().Seed(7);
  EXPECT_EQ(table.GetWinClip()->Name(), first) << "the draw follows the seeded generator";
}

TEST_F(SoundTableTest, BrokenEntriesAreErrorsAndTheRestLoads) {
  UseFixtures();
  SoundTable table(audio.get());
  const auto errors = table.Load("data/BrokenTable.json");
  std::set<std::string> fields;
  for (const auto& e : errors) {
    // The file is the table itself, even when the fault lies in a description it refers to. That
    // other file is named in the message instead, as checked further down for clips[3].
    EXPECT_EQ(e.file, "data/BrokenTable.json");
    fields.insert(e.field);
  }
  // Compared as a set, so neither the order of the errors nor a repeated field matters, but a
  // missing or an extra field does.
  EXPECT_EQ(fields, (std::set<std::string>{"clips[1].name", "clips[2].clip", "clips[3].clip", "clips[4]",
                                           "winClips[1]", "loseClip", "crowdSounds.Hurt[1]",
                                           "crowdSounds.Stomp"}));
  for (const auto& e : errors)
    if (e.field == "clips[3].clip") {
      EXPECT_NE(e.message.find("sounds/bad.json: volume"), std::string::npos) << e.message;
    }
  EXPECT_TRUE(table.GetClip(SFX::clickSFX));
  EXPECT_TRUE(table.GetClip(SFX::restart));
  EXPECT_FALSE(table.GetClip(SFX::popUpClose));
  // A bad element is dropped from its list while the good one beside it stays.
  EXPECT_EQ(table.winClips.size(), 1u);
  EXPECT_EQ(table.crowdSounds["Hurt"], std::vector<std::string>{"sounds/a"});

  // A table that cannot be read gives a single error and still clears what was loaded before.
  const auto missing = table.Load("data/NoSuchTable.json");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].file, "data/NoSuchTable.json");
  EXPECT_FALSE(table.GetClip(SFX::clickSFX)) << "a new load replaces the old table";
}

TEST_F(SoundTableTest, ShippedTableGivesEveryNamedSoundAPlayableClip) {
  SoundTable table(audio.get());
  const auto errors = table.Load();
  // Reports each error without stopping, so one run lists all the broken entries of the shipped
  // table.
  for (const auto& e : errors) ADD_FAILURE() << e.ToString();
  // Without working audio the library builds silent clips, and the checks below would then blame
  // the table.
  ASSERT_FALSE(audio->IsSilent());
  // Casts each number below kSFXCount to a name, so the names must be numbered from 0 without
  // gaps.
  for (int id = 0; id < kSFXCount; ++id) {
    const auto clip = table.GetClip(SFX(id));
    ASSERT_TRUE(clip) << SFXName(SFX(id));
    EXPECT_FALSE(clip->IsSilent()) << SFXName(SFX(id));
    EXPECT_GT(clip->Length(), 0.0) << SFXName(SFX(id));
  }
  EXPECT_LT(table.GetClip(SFX::clickSFX)->Length(), 0.08) << "clicks stay short";
  // The loops must last between 30 and 60 s.
  for (SFX track : {SFX::theme, SFX::menutheme, SFX::buildTheme}) {
    EXPECT_GE(table.GetClip(track)->Length(), 30.0) << SFXName(track);
    EXPECT_LE(table.GetClip(track)->Length(), 60.0) << SFXName(track);
  }
  for (auto* pool : {&table.coinClips, &table.coinDestroyClips, &table.killClips, &table.winClips,
                     &table.smallWinClips, &table.loseClips, &table.levelUps}) {
    ASSERT_FALSE(pool->empty());
    for (const auto& clip : *pool) EXPECT_TRUE(clip && !clip->IsSilent());
  }
  for (const char* kind : SoundTable::kCrowdKinds) {
    ASSERT_FALSE(table.crowdSounds[kind].empty()) << kind;
    // The crowd lists hold references as text, not built clips, so each one is resolved through
    // the table's library.
    for (const auto& ref : table.crowdSounds[kind]) {
      auto clip = table.Library().Get(ref);
      EXPECT_TRUE(clip.ok() && !(*clip)->IsSilent()) << ref;
    }
  }
  // The lava loop is looked up by its path and not by a sound name, so the loop over the names
  // does not stand in for this check.
  auto lava = table.Library().Get("sounds/lava");
  ASSERT_TRUE(lava.ok()) << lava.error().ToString();
  EXPECT_FALSE((*lava)->IsSilent());
}
