// PrefInfo: the game's saved values by name. Static operations only, no state of its own: each
// reads or writes one key of the current preference store (tk::PreferenceStore::Current()) at the
// moment it is called, so any of them may be called at any time, before or after a store is open.
// Keys are a fixed prefix plus the decimal text of the parameters; a GameMode is written by name.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "state/GameMode.h"

class PrefInfo {
 public:
  PrefInfo() = delete;

  // Currencies. Add* reads, adds (negative spends) and writes; no bound is applied.
  static int GetCoin();
  static void SetCoin(int total);
  static void AddCoin(int total);
  static int GetGem();
  static void SetGem(int c);
  static void AddGem(int c);

  // Hints owned ("TotalHint", default 1).
  static int GetHint();
  static void SetHint(int key);

  // The next level to play in a mode, counted from 1.
  static int GetTotalUnlockedLevel(GameMode mode);
  static void SetTotalUnlockedLevel(int total, GameMode mode);

  // Level stats text "{stars}{unlocked}": default "01" for level 1, "00" otherwise. A stored text
  // that is not a digit followed by 0 or 1 reads as missing (logged). Stars are kept to 0..9 and
  // the unlocked flag to 0/1 on write, so the text is always two characters.
  static std::string GetLevelStats(int level, GameMode mode);
  static void SetLevelStats(int level, GameMode mode, int totalStar, int isUnlocked);

  // Whether the player unlocked the hint of a level.
  static bool IsHint(int level, GameMode mode);
  static void SetHint(int level, GameMode mode, int active);

  // Lives of the IQ mode (default 3); reads are never below 0.
  static int GetEnergy();
  static void SetEnergy(int c);

  // First wins counted toward the next level gift ("GiftProgress").
  static int GetRewardProgress();
  static void SetRewardProgress(int c);

  // Day index of the daily gift ("DailyStreek").
  static int GetDailyStreak();
  static void SetDailyStreak(int c);

  // Date of the last daily gift claim (short-date form). A missing or unreadable value is first
  // replaced by today's date.
  static tk::DateTime GetLastRewardTime();
  static void SetNextRewardTime(tk::DateTime time);

  // Time of the last wheel spin. A missing or unreadable value is first replaced by now - 1 day.
  static tk::DateTime GetLastSpinTime();
  static void SetLastSpinTime(tk::DateTime time);

  // Time base of the heart refill. A missing or unreadable value reads as now; nothing is written.
  static tk::DateTime GetLastDieTime();
  static void SetLastDieTime(tk::DateTime time);

  // GetHeart answers the live maximum of hearts (HeartManager::MAX_HEART), not the stored "Heart" key.
  static int GetHeart();
  static void SetHeart(int c);
  // Lives never run out.
  static bool IsUnlimited() { return true; }

  // Achievements: tiers claimed and progress counter of achievement `id`.
  static int GetAchivementLevel(int id);
  static void SetAchivementLevel(int id, int c);
  static int GetAchivementProgress(int id);
  // Writes, then calls onAchievementProgress(id) every time, also when the value did not change.
  static void SetAchivementProgress(int id, int c);

  // Skins: the selected item of a category, and ownership of item `id` of category `type`.
  static int GetCurrentSkin(int type);
  static void SetCurrentSkin(int c, int type);
  // True without reading for the starting items (id 0 of category 0 or 100).
  static bool IsUnlocked(int id, int type);
  static void SetUnlocked(int id, int active, int type);

  // Build level of land spot `id`; -1 means not built.
  static int GetLandLevel(int id);
  static void SetLandLevel(int id, int level);

  // Written as 0 when the random crate opens; nothing reads it back.
  static int GetKey();
  static void SetKey(int key);

  // Called by SetAchivementProgress with the achievement id; set by the achievements panel while
  // it exists (it clears it when destroyed). Empty: nothing is called.
  static inline std::function<void(int)> onAchievementProgress;

  // Keys of table 1 that take parameters, as written to the store.
  static std::string TotalUnlockedLevelKey(GameMode mode);
  static std::string LevelStatsKey(int level, GameMode mode);
  static std::string HintKey(int level, GameMode mode);
  static std::string AchievementLevelKey(int id);
  static std::string AchievementProgressKey(int id);
  static std::string SkinKey(int type);
  static std::string LockKey(int id, int type);
  static std::string LandLevelKey(int id);

  // Keys other classes read and write through the store directly, with their defaults.
  static constexpr std::string_view kLanguage = "Language";  // string, default kDefaultLanguage
  static constexpr std::string_view kDefaultLanguage = "en";
  static constexpr std::string_view kFirstLang = "FirstLang";            // int, 0
  static constexpr std::string_view kMusicOn = "MusicOn";                // int, 1
  static constexpr std::string_view kSoundOn = "SoundOn";                // int, 1
  static constexpr std::string_view kVibration = "Vibration";            // int, 1
  static constexpr std::string_view kRandomLevel = "RandomLevel";        // int, 1
  static constexpr std::string_view kLowSettings = "LowSettings";        // int, 0
  static constexpr std::string_view kRate = "Rate";                      // int, 0
  static constexpr std::string_view kGemCheck = "GemCheck";              // int, 0
  static constexpr std::string_view kTestTestLevel = "TESTTESTLEVEL";    // int, 0
  static constexpr std::string_view kCastleNoti = "CastleNoti";          // int, 0
  static constexpr std::string_view kCastleNoti2 = "CastleNoti2";        // int, 0
  static constexpr std::string_view kFirstEndGameTutFort = "FirstEndGameTutFort";  // int, 0
  static constexpr std::string_view kFirstTutHand = "FirstTutHand";      // int, 0
  static constexpr std::string_view kFirstNoticeBuy = "FirstNoticeBuy";  // int, 0
  static constexpr std::string_view kFirstNoticeBuy2 = "FirstNoticeBuy2";  // int, 0
  static constexpr std::string_view kTimeToShowAds = "TimeToShowAds";    // string, general form
  static constexpr std::string_view kCountGameToShowAds = "CountGameToShowAds";  // int
  static std::string DidShowKey(int row, int index);            // "DidShow_<row>_<index>", int, 0
  static std::string LastCoinKey(int id, int houseOrder);       // "LastCoin<id>_<order>", general form
  static std::string AchievementNoticeKey(int id, int tier);    // "AchievementNotice_<id>_<tier>", int, 0

  // Values copied from the remote configuration.
  static constexpr std::string_view kLevelGroup = "LevelGroup";  // int, 0
  static constexpr std::string_view kNewGame = "NewGame";        // string
  static constexpr std::string_view kAdSettingLevel = "AdSetting_level";
  static constexpr std::string_view kDefaultAdSettingLevel = "3,15,35,60,100";
  static constexpr std::string_view kAdSettingPlay = "AdSetting_play";
  static constexpr std::string_view kDefaultAdSettingPlay = "3,2,2,2,2";
  static constexpr std::string_view kAdSettingTimeNormal = "AdSetting_time_normal";
  static constexpr std::string_view kDefaultAdSettingTimeNormal = "45,45,50,55,55";
  static constexpr std::string_view kAdSettingTimeReward = "AdSetting_time_reward";
  static constexpr int kDefaultAdSettingTimeReward = 15;
  static constexpr std::string_view kLevelShowRate = "level_show_rate";
  static constexpr std::string_view kMaxHeart = "Max_heart";
  static constexpr std::string_view kHeartRegenRate = "HeartRegenRate";

 private:
  // Parses a stored date under `key`; nullopt (logged) when missing or unreadable.
  static std::optional<tk::DateTime> ReadDate(std::string_view key);
};
