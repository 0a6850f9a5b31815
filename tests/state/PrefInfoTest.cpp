/*
 * Checks PrefInfo's accessors against the raw keys and values they leave in the preference store.
 * The fixture installs a fresh in-memory store, a set clock and a capturing log sink, all of them
 * process-wide, and undoes them after the test. Most checks write through one side and read
 * through the other, so a changed key name, default or text format shows up. Missing and
 * unreadable values read as defaults, and the date tests also pin down which of those reads write
 * the default back.
 */
#include "state/PrefInfo.h"
#include "state/HeartManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/save/PreferenceStore.h"
#include "state/DateText.h"

using tk::PreferenceStore;

namespace {
// An empty in-memory store made current, a fixed clock, no achievement hook.
class PrefInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = PreferenceStore::OpenInMemory();
    PreferenceStore::SetCurrent(store_.get());
    tk::Clock::Set(kNow);
    PrefInfo::onAchievementProgress = nullptr;
    // The previous sink is kept so TearDown can put it back. The new one copies each text into a
    // string, since a string_view need not outlive the call.
    oldSink_ = tk::Log::SetSink([this](tk::LogLevel level, std::string_view, std::string_view text) {
      if (level >= tk::LogLevel::Warn) warnings_.emplace_back(text);
    });
  }
  void TearDown() override {
    // The capturing sink holds this, so it has to be replaced before the fixture is destroyed; a
    // later log line would otherwise write into a dead warnings_.
    tk::Log::SetSink(std::move(oldSink_));
    PrefInfo::onAchievementProgress = nullptr;
    tk::Clock::Reset();
    // The current store is a plain pointer to what store_ owns, so it is cleared before the member
    // is destroyed.
    PreferenceStore::SetCurrent(nullptr);
  }
  // Matches on a part of the text, so tests can look for the key name without fixing the wording
  // of the warning.
  bool Warned(std::string_view part) const {
    for (const auto& w : warnings_)
      if (w.find(part) != std::string::npos) return true;
    return false;
  }
  PreferenceStore& store() { return *store_; }

  // On the first of March, going back one day also crosses a month end, and half past midnight
  // exercises the hour that is written as 12 AM.
  static constexpr tk::DateTime kNow{2026, 3, 1, 0, 30, 15};  // just after midnight
  std::vector<std::string> warnings_;

 private:
  std::unique_ptr<PreferenceStore> store_;
  tk::Log::Sink oldSink_;
};
}  // namespace

TEST_F(PrefInfoTest, IntegerKeysAndDefaults) {
  // One row per key: its stored name, the value read when nothing is stored, and lambdas that hide
  // the differing argument orders and bool results of the accessors.
  struct Case {
    const char* key;
    int def;
    std::function<int()> get;
    std::function<void(int)> set;
  };
  const std::vector<Case> cases = {
      {"Coin", 0, [] { return PrefInfo::GetCoin(); }, [](int v) { PrefInfo::SetCoin(v); }},
      {"Gem", 0, [] { return PrefInfo::GetGem(); }, [](int v) { PrefInfo::SetGem(v); }},
      {"TotalHint", 1, [] { return PrefInfo::GetHint(); }, [](int v) { PrefInfo::SetHint(v); }},
      {"TotalUnlockedLevel_Block", 1, [] { return PrefInfo::GetTotalUnlockedLevel(GameMode::Block); },
       [](int v) { PrefInfo::SetTotalUnlockedLevel(v, GameMode::Block); }},
      {"TotalUnlockedLevel_Dungeon", 1, [] { return PrefInfo::GetTotalUnlockedLevel(GameMode::Dungeon); },
       [](int v) { PrefInfo::SetTotalUnlockedLevel(v, GameMode::Dungeon); }},
      {"TotalUnlockedLevel_IQ", 1, [] { return PrefInfo::GetTotalUnlockedLevel(GameMode::IQ); },
       [](int v) { PrefInfo::SetTotalUnlockedLevel(v, GameMode::IQ); }},
      {"Hint12_Tower", 0, [] { return int(PrefInfo::IsHint(12, GameMode::Tower)); },
       [](int v) { PrefInfo::SetHint(12, GameMode::Tower, v); }},
      {"Energy", 3, [] { return PrefInfo::GetEnergy(); }, [](int v) { PrefInfo::SetEnergy(v); }},
      {"GiftProgress", 0, [] { return PrefInfo::GetRewardProgress(); }, [](int v) { PrefInfo::SetRewardProgress(v); }},
      {"DailyStreek", 0, [] { return PrefInfo::GetDailyStreak(); }, [](int v) { PrefInfo::SetDailyStreak(v); }},
      {"AchievementLevel4", 0, [] { return PrefInfo::GetAchivementLevel(4); },
       [](int v) { PrefInfo::SetAchivementLevel(4, v); }},
      {"AchievementProgress4", 0, [] { return PrefInfo::GetAchivementProgress(4); },
       [](int v) { PrefInfo::SetAchivementProgress(4, v); }},
      {"Skin2", 0, [] { return PrefInfo::GetCurrentSkin(2); }, [](int v) { PrefInfo::SetCurrentSkin(v, 2); }},
      {"Lock_5_7", 0, [] { return int(PrefInfo::IsUnlocked(7, 5)); }, [](int v) { PrefInfo::SetUnlocked(7, v, 5); }},
      {"LandLevel_3", -1, [] { return PrefInfo::GetLandLevel(3); }, [](int v) { PrefInfo::SetLandLevel(3, v); }},
      {"Key", 0, [] { return PrefInfo::GetKey(); }, [](int v) { PrefInfo::SetKey(v); }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.get(), c.def) << c.key;
    EXPECT_FALSE(store().HasKey(c.key)) << c.key << ": a read must not write";
    c.set(1);  // 1 reads back through every getter, booleans included
    // The fallback of -99 differs from the written 1, so a setter that used another key name would
    // fail here.
    EXPECT_EQ(store().GetInt(c.key, -99), 1) << c.key;
    EXPECT_EQ(c.get(), 1) << c.key;
  }
  // Each row writes one distinct key, so the number of keys must equal the number of rows.
  EXPECT_EQ(store().KeyCount(), cases.size());  // no stray keys were written
}

TEST_F(PrefInfoTest, LevelStatsKeysAndDefaults) {
  // With nothing stored, level 1 reads "01" and later levels read "00", whatever the mode.
  EXPECT_EQ(PrefInfo::GetLevelStats(1, GameMode::Block), "01");
  EXPECT_EQ(PrefInfo::GetLevelStats(1, GameMode::Sword), "01");
  EXPECT_EQ(PrefInfo::GetLevelStats(2, GameMode::Block), "00");
  EXPECT_EQ(PrefInfo::GetLevelStats(12, GameMode::Tower), "00");
  EXPECT_EQ(store().KeyCount(), 0u);
  PrefInfo::SetLevelStats(12, GameMode::Tower, 3, 1);
  // The two numbers are stored as two adjacent characters: 3 and 1 give "31".
  EXPECT_EQ(store().GetString("Stats_12_Tower", ""), "31");
  EXPECT_EQ(PrefInfo::GetLevelStats(12, GameMode::Tower), "31");
  PrefInfo::SetLevelStats(1, GameMode::Block, 0, 0);
  // A stored "00" wins over the "01" that level 1 would read when missing.
  EXPECT_EQ(PrefInfo::GetLevelStats(1, GameMode::Block), "00");
  PrefInfo::SetLevelStats(2, GameMode::Goblin, 3, true);
  EXPECT_EQ(store().GetString("Stats_2_Goblin", ""), "31");
  // Out-of-range parts are kept to one digit and a 0/1 flag.
  PrefInfo::SetLevelStats(3, GameMode::Dig, 12, 5);
  // The first part is capped at 9 and a nonzero second part becomes 1, so 12 and 5 give "91" and
  // the text stays two characters long.
  EXPECT_EQ(PrefInfo::GetLevelStats(3, GameMode::Dig), "91");
}

TEST_F(PrefInfoTest, UnreadableStatsReadAsMissing) {
  // In turn: too short, too long, not a digit, a flag other than 0 or 1, and empty. Levels 1 and 4
  // are both tried because their fallbacks differ.
  for (const char* text : {"3", "312", "x1", "32", ""}) {
    store().SetString("Stats_1_IQ", text);
    store().SetString("Stats_4_IQ", text);
    EXPECT_EQ(PrefInfo::GetLevelStats(1, GameMode::IQ), "01") << text;
    EXPECT_EQ(PrefInfo::GetLevelStats(4, GameMode::IQ), "00") << text;
  }
  store().SetInt("Stats_5_IQ", 31);  // the wrong kind
  EXPECT_EQ(PrefInfo::GetLevelStats(5, GameMode::IQ), "00");
  EXPECT_TRUE(Warned("Stats_1_IQ"));
  EXPECT_TRUE(Warned("Stats_5_IQ"));
}

TEST_F(PrefInfoTest, CurrencyRules) {
  PrefInfo::AddCoin(50);
  PrefInfo::AddCoin(-80);  // no lower bound
  EXPECT_EQ(PrefInfo::GetCoin(), -30);
  PrefInfo::SetGem(10);
  PrefInfo::AddGem(5);
  EXPECT_EQ(store().GetInt("Gem", 0), 15);
  PrefInfo::SetCoin(INT32_MAX);
  PrefInfo::AddCoin(1);  // stops at the top: a payment never wraps a balance to a debt
  EXPECT_EQ(PrefInfo::GetCoin(), INT32_MAX);
  PrefInfo::SetGem(INT32_MIN + 2);
  // Two above the minimum minus 5 would pass the end by 3, so the balance stops at INT32_MIN.
  PrefInfo::AddGem(-5);
  EXPECT_EQ(PrefInfo::GetGem(), INT32_MIN);
}

TEST_F(PrefInfoTest, EnergyNeverReadsBelowZero) {
  PrefInfo::SetEnergy(-2);
  EXPECT_EQ(PrefInfo::GetEnergy(), 0);
  EXPECT_EQ(store().GetInt("Energy", 0), -2);  // the stored value itself is kept
  PrefInfo::SetEnergy(0);
  EXPECT_EQ(PrefInfo::GetEnergy(), 0);
  PrefInfo::SetEnergy(7);
  EXPECT_EQ(PrefInfo::GetEnergy(), 7);
}

TEST_F(PrefInfoTest, StartingItemsAreUnlockedWithoutReading) {
  // The first argument is the item and the second its group. Item 0 of groups 0 and 100 is open
  // from the start; item 0 of group 5 and item 1 of group 0 are not.
  EXPECT_TRUE(PrefInfo::IsUnlocked(0, 0));
  EXPECT_TRUE(PrefInfo::IsUnlocked(0, 100));
  EXPECT_FALSE(PrefInfo::IsUnlocked(0, 5));
  EXPECT_FALSE(PrefInfo::IsUnlocked(1, 0));
  // The value sits between item and group here, so this stores 0 under Lock_0_0.
  PrefInfo::SetUnlocked(0, 0, 0);  // even when stored as locked
  EXPECT_TRUE(PrefInfo::IsUnlocked(0, 0));
  PrefInfo::SetUnlocked(0, 1, 5);
  EXPECT_TRUE(PrefInfo::IsUnlocked(0, 5));
  EXPECT_EQ(store().GetInt("Lock_5_0", 0), 1);
}

TEST_F(PrefInfoTest, HeartReadsTheLiveMaximum) {
  PrefInfo::SetHeart(2);
  EXPECT_EQ(store().GetInt("Heart", 0), 2);
  // The 2 stored above is ignored: reading gives the maximum, not the saved count.
  EXPECT_EQ(PrefInfo::GetHeart(), HeartManager::MAX_HEART);
  // MAX_HEART is a mutable static shared by the whole process, so the test puts the old value back
  // for the tests that follow.
  const int saved = HeartManager::MAX_HEART;
  HeartManager::MAX_HEART = 8;
  EXPECT_EQ(PrefInfo::GetHeart(), 8);
  HeartManager::MAX_HEART = saved;
  EXPECT_TRUE(PrefInfo::IsUnlimited());
}

TEST_F(PrefInfoTest, AchievementHookIsCalledOnEveryProgressWrite) {
  std::vector<std::pair<int, int>> calls;  // id, value stored when the hook ran
  // The hook reads the progress back itself, which proves that the new value is already stored
  // when the hook runs.
  PrefInfo::onAchievementProgress = [&](int id) { calls.emplace_back(id, PrefInfo::GetAchivementProgress(id)); };
  PrefInfo::SetAchivementProgress(3, 10);
  PrefInfo::SetAchivementProgress(3, 10);  // unchanged, still checked
  PrefInfo::SetAchivementProgress(7, 0);   // same as the default, still checked
  PrefInfo::SetAchivementLevel(3, 1);      // not a progress write
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{3, 10}, {3, 10}, {7, 0}}));
  // The hook captures the local calls by reference, so it must not stay installed after this test
  // returns.
  PrefInfo::onAchievementProgress = nullptr;
  PrefInfo::SetAchivementProgress(3, 11);  // no hook: just the write
  EXPECT_EQ(PrefInfo::GetAchivementProgress(3), 11);
}

TEST_F(PrefInfoTest, LastSpinTimeFirstReadWritesADayAgo) {
  const tk::DateTime dayAgo{2026, 2, 28, 0, 30, 15};
  EXPECT_EQ(PrefInfo::GetLastSpinTime(), dayAgo);
  // The default is written in the general form, where 0:30:15 becomes 12:30:15 AM.
  EXPECT_EQ(store().GetString("LastSpinTime", ""), "2/28/2026 12:30:15 AM");
  // Were the default worked out again on each read, the next one would give 1:30:15 instead of
  // 0:30:15.
  tk::Clock::Advance(3600);
  EXPECT_EQ(PrefInfo::GetLastSpinTime(), dayAgo);  // written once, then read back
  PrefInfo::SetLastSpinTime({2026, 3, 1, 13, 2, 3});
  EXPECT_EQ(store().GetString("LastSpinTime", ""), "3/1/2026 1:02:03 PM");
  EXPECT_EQ(PrefInfo::GetLastSpinTime(), (tk::DateTime{2026, 3, 1, 13, 2, 3}));
}

TEST_F(PrefInfoTest, LastRewardTimeFirstReadWritesToday) {
  EXPECT_EQ(PrefInfo::GetLastRewardTime(), (tk::DateTime{2026, 3, 1, 0, 0, 0}));
  EXPECT_EQ(store().GetString("LastRewardTime", ""), "3/1/2026");
  // This setter writes the same LastRewardTime key that the getter reads. The 18:00 is dropped, so
  // the value comes back as midnight.
  PrefInfo::SetNextRewardTime({2026, 3, 2, 18, 0, 0});
  EXPECT_EQ(store().GetString("LastRewardTime", ""), "3/2/2026");  // the date only
  EXPECT_EQ(PrefInfo::GetLastRewardTime(), (tk::DateTime{2026, 3, 2, 0, 0, 0}));
}

TEST_F(PrefInfoTest, LastDieTimeMissingReadsNowWithoutWriting) {
  EXPECT_EQ(PrefInfo::GetLastDieTime(), kNow);
  EXPECT_FALSE(store().HasKey("LastDieTime"));
  tk::Clock::Advance(90);
  // Since nothing was stored, the answer moves with the clock: 90 seconds later it is 90 seconds
  // later too.
  EXPECT_EQ(PrefInfo::GetLastDieTime(), kNow.AddSeconds(90));
  PrefInfo::SetLastDieTime({2026, 2, 27, 12, 0, 0});
  EXPECT_EQ(store().GetString("LastDieTime", ""), "2/27/2026 12:00:00 PM");
  EXPECT_EQ(PrefInfo::GetLastDieTime(), (tk::DateTime{2026, 2, 27, 12, 0, 0}));
}

TEST_F(PrefInfoTest, UnreadableDatesReadAsMissing) {
  // Three ways to be unreadable: a date in another convention, a word, and an integer where text
  // is expected. The first two are replaced by the default that was returned, while LastDieTime is
  // left as it was.
  store().SetString("LastSpinTime", "23.12.2026 20:05");
  store().SetString("LastRewardTime", "yesterday");
  store().SetInt("LastDieTime", 5);  // the wrong kind
  EXPECT_EQ(PrefInfo::GetLastSpinTime(), kNow.AddDays(-1));
  EXPECT_EQ(store().GetString("LastSpinTime", ""), DateText::General(kNow.AddDays(-1)));  // replaced
  EXPECT_EQ(PrefInfo::GetLastRewardTime(), kNow.Date());
  EXPECT_EQ(store().GetString("LastRewardTime", ""), "3/1/2026");
  EXPECT_EQ(PrefInfo::GetLastDieTime(), kNow);
  EXPECT_EQ(store().GetInt("LastDieTime", 0), 5);  // not written
  EXPECT_TRUE(Warned("LastSpinTime"));
  EXPECT_TRUE(Warned("LastRewardTime"));
  EXPECT_TRUE(Warned("LastDieTime"));
}

TEST_F(PrefInfoTest, ParameterKeysOfOtherClasses) {
  EXPECT_EQ(PrefInfo::DidShowKey(2, 5), "DidShow_2_5");
  EXPECT_EQ(PrefInfo::LastCoinKey(3, 1), "LastCoin3_1");
  EXPECT_EQ(PrefInfo::AchievementNoticeKey(6, 2), "AchievementNotice_6_2");
  EXPECT_EQ(PrefInfo::LevelStatsKey(12, GameMode::Tower), "Stats_12_Tower");
  // The group comes before the item in the key although it is the second argument, and a negative
  // item keeps its sign.
  EXPECT_EQ(PrefInfo::LockKey(-1, 100), "Lock_100_-1");
}

TEST(PrefInfoNoStore, ReadsDefaultsAndKeepsWritesInMemory) {
  PreferenceStore::SetCurrent(nullptr);
  // Current() still gives a usable store after being set to null. Its contents outlast a single
  // call, so it is emptied first to drop leftovers and again at the end for later tests.
  PreferenceStore::Current()->DeleteAll();
  EXPECT_EQ(PrefInfo::GetHint(), 1);
  PrefInfo::SetCoin(9);
  EXPECT_EQ(PrefInfo::GetCoin(), 9);
  PreferenceStore::Current()->DeleteAll();
}

// The keys other classes read and write directly, and the ones copied from the remote settings:
// their stored names must never change (saves already on players' machines use them).
TEST(PrefInfoKeys, DirectAndRemoteKeysKeepTheirStoredNames) {
  // The key is an owned string because some rows are built by functions whose result would not
  // outlive the initializer, which a view would require.
  struct Case { std::string key; const char* stored; };
  const Case cases[] = {
      {std::string(PrefInfo::kLanguage), "Language"}, {std::string(PrefInfo::kFirstLang), "FirstLang"},
      {std::string(PrefInfo::kMusicOn), "MusicOn"}, {std::string(PrefInfo::kSoundOn), "SoundOn"},
      {std::string(PrefInfo::kVibration), "Vibration"}, {std::string(PrefInfo::kRandomLevel), "RandomLevel"},
      {std::string(PrefInfo::kLowSettings), "LowSettings"}, {std::string(PrefInfo::kRate), "Rate"},
      {std::string(PrefInfo::kGemCheck), "GemCheck"}, {std::string(PrefInfo::kTestTestLevel), "TESTTESTLEVEL"},
      {std::string(PrefInfo::kCastleNoti), "CastleNoti"}, {std::string(PrefInfo::kCastleNoti2), "CastleNoti2"},
      {std::string(PrefInfo::kFirstEndGameTutFort), "FirstEndGameTutFort"},
      {std::string(PrefInfo::kFirstTutHand), "FirstTutHand"}, {std::string(PrefInfo::kFirstNoticeBuy), "FirstNoticeBuy"},
      {std::string(PrefInfo::kFirstNoticeBuy2), "FirstNoticeBuy2"}, {std::string(PrefInfo::kTimeToShowAds), "TimeToShowAds"},
      {std::string(PrefInfo::kCountGameToShowAds), "CountGameToShowAds"},
      {PrefInfo::DidShowKey(0, 3), "DidShow_0_3"}, {PrefInfo::LastCoinKey(12, 2), "LastCoin12_2"},
      {PrefInfo::AchievementNoticeKey(4, 1), "AchievementNotice_4_1"},
      {std::string(PrefInfo::kLevelGroup), "LevelGroup"}, {std::string(PrefInfo::kNewGame), "NewGame"},
      {std::string(PrefInfo::kAdSettingLevel), "AdSetting_level"}, {std::string(PrefInfo::kAdSettingPlay), "AdSetting_play"},
      {std::string(PrefInfo::kAdSettingTimeNormal), "AdSetting_time_normal"},
      {std::string(PrefInfo::kAdSettingTimeReward), "AdSetting_time_reward"},
      {std::string(PrefInfo::kLevelShowRate), "level_show_rate"}, {std::string(PrefInfo::kMaxHeart), "Max_heart"},
      {std::string(PrefInfo::kHeartRegenRate), "HeartRegenRate"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.key, c.stored);
  EXPECT_EQ(PrefInfo::kDefaultLanguage, "en");
  // This list and the two below have five entries each; changing the length of one alone would
  // leave them uneven.
  EXPECT_EQ(PrefInfo::kDefaultAdSettingLevel, "3,15,35,60,100");
  EXPECT_EQ(PrefInfo::kDefaultAdSettingPlay, "3,2,2,2,2");
  EXPECT_EQ(PrefInfo::kDefaultAdSettingTimeNormal, "45,45,50,55,55");
  // Unlike the three lists above, this default is a number, not text.
  EXPECT_EQ(PrefInfo::kDefaultAdSettingTimeReward, 15);
}
