/*
 * Maps each saved value to a store key, a default for when it is missing and, for some, a check on
 * reading or writing. Calls go through the small helpers below to the current preference store,
 * and nothing is cached here. Level stats and dates are stored as text, so they are checked when
 * read and fall back to a default if unreadable. Two of the date getters also write their
 * fallback, so a read can change the save.
 */
#include "state/PrefInfo.h"

#include "platform/core/TypeBuilder.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/save/PreferenceStore.h"
#include "state/DateText.h"
#include "state/HeartManager.h"

namespace {
constexpr std::string_view kModule = "prefs";
constexpr std::string_view kCoin = "Coin";
constexpr std::string_view kGem = "Gem";
constexpr std::string_view kTotalHint = "TotalHint";
constexpr std::string_view kEnergy = "Energy";
constexpr std::string_view kGiftProgress = "GiftProgress";
constexpr std::string_view kDailyStreak = "DailyStreek";  // the saved spelling
constexpr std::string_view kLastRewardTime = "LastRewardTime";
constexpr std::string_view kLastSpinTime = "LastSpinTime";
constexpr std::string_view kLastDieTime = "LastDieTime";
constexpr std::string_view kHeart = "Heart";
constexpr std::string_view kKey = "Key";

// Looked up on each call, so a change of the current store takes effect at once.
tk::PreferenceStore& Store() { return *tk::PreferenceStore::Current(); }
int Get(std::string_view key, int def) { return Store().GetInt(key, def); }
void Set(std::string_view key, int value) { Store().SetInt(key, value); }
// A mode outside the seven gives an empty name, so its keys end in a bare underscore.
std::string Mode(GameMode mode) { return std::string(GameModeName(mode)); }
std::string Num(int n) { return std::to_string(n); }

// A stats text is one star digit followed by the unlocked flag.
bool IsStatsText(std::string_view text) {
  // "31" passes; "3", "32" and "101" do not.
  return text.size() == 2 && text[0] >= '0' && text[0] <= '9' && (text[1] == '0' || text[1] == '1');
}
}  // namespace

// These texts are the save format: changing a prefix, a separator or a mode's name leaves the
// values already saved under the old key unread. Example: "TotalUnlockedLevel_Dig".
std::string PrefInfo::TotalUnlockedLevelKey(GameMode mode) { return "TotalUnlockedLevel_" + Mode(mode); }
std::string PrefInfo::LevelStatsKey(int level, GameMode mode) { return "Stats_" + Num(level) + "_" + Mode(mode); }
std::string PrefInfo::HintKey(int level, GameMode mode) { return "Hint" + Num(level) + "_" + Mode(mode); }
std::string PrefInfo::AchievementLevelKey(int id) { return "AchievementLevel" + Num(id); }
std::string PrefInfo::AchievementProgressKey(int id) { return "AchievementProgress" + Num(id); }
std::string PrefInfo::SkinKey(int type) { return "Skin" + Num(type); }
// The type comes first in the text although the id is the first parameter: LockKey(4, 100) gives
// "Lock_100_4".
std::string PrefInfo::LockKey(int id, int type) { return "Lock_" + Num(type) + "_" + Num(id); }
std::string PrefInfo::LandLevelKey(int id) { return "LandLevel_" + Num(id); }
std::string PrefInfo::DidShowKey(int row, int index) { return "DidShow_" + Num(row) + "_" + Num(index); }
// The underscore keeps number pairs apart: (1, 12) gives "LastCoin1_12" and (11, 2) gives
// "LastCoin11_2".
std::string PrefInfo::LastCoinKey(int id, int houseOrder) { return "LastCoin" + Num(id) + "_" + Num(houseOrder); }
std::string PrefInfo::AchievementNoticeKey(int id, int tier) {
  return "AchievementNotice_" + Num(id) + "_" + Num(tier);
}

int PrefInfo::GetCoin() { return Get(kCoin, 0); }
void PrefInfo::SetCoin(int total) { Set(kCoin, total); }
// Wraps like the 32-bit counter it is instead of overflowing.
void PrefInfo::AddCoin(int total) { Set(kCoin, tk::SaturatingAdd(GetCoin(), total)); }
int PrefInfo::GetGem() { return Get(kGem, 0); }
void PrefInfo::SetGem(int c) { Set(kGem, c); }
// There is no floor at zero: 5 gems plus -8 stores -3, so a caller that spends must check the
// balance first.
void PrefInfo::AddGem(int c) { Set(kGem, tk::SaturatingAdd(GetGem(), c)); }

int PrefInfo::GetHint() { return Get(kTotalHint, 1); }
void PrefInfo::SetHint(int key) { Set(kTotalHint, key); }

// A mode never played reads as 1, the first level.
int PrefInfo::GetTotalUnlockedLevel(GameMode mode) { return Get(TotalUnlockedLevelKey(mode), 1); }
void PrefInfo::SetTotalUnlockedLevel(int total, GameMode mode) { Set(TotalUnlockedLevelKey(mode), total); }

std::string PrefInfo::GetLevelStats(int level, GameMode mode) {
  // Level 1 starts unlocked with no stars, the other levels locked.
  const std::string def = level == 1 ? "01" : "00";
  const std::string key = LevelStatsKey(level, mode);
  // Checked first so that a level without saved stats gives the default quietly, and only
  // unreadable text is logged.
  if (!Store().HasKey(key)) return def;
  std::string text = Store().GetString(key, def);
  if (IsStatsText(text)) return text;
  // The bad text stays in the store, so the warning comes back on each read until SetLevelStats
  // replaces it.
  tk::Log::Warn(kModule, key + ": unreadable level stats \"" + text + "\", read as missing");
  return def;
}

void PrefInfo::SetLevelStats(int level, GameMode mode, int totalStar, int isUnlocked) {
  // One digit is all the format has room for: 12 stars are stored as 9, and 3 stars with an
  // unlocked level become "31".
  const int stars = std::clamp(totalStar, 0, 9);
  if (stars != totalStar)
    tk::Log::Warn(kModule, LevelStatsKey(level, mode) + ": star count " + Num(totalStar) + " kept to " + Num(stars));
  Store().SetString(LevelStatsKey(level, mode), Num(stars) + (isUnlocked != 0 ? "1" : "0"));
}

// Only a stored 1 counts as unlocked; other non-zero values do not.
bool PrefInfo::IsHint(int level, GameMode mode) { return Get(HintKey(level, mode), 0) == 1; }
void PrefInfo::SetHint(int level, GameMode mode, int active) { Set(HintKey(level, mode), active); }

// The limit applies to the answer only: a stored -2 reads as 0 but stays -2 in the store. A
// missing key reads as 3.
int PrefInfo::GetEnergy() { return std::max(0, Get(kEnergy, 3)); }
void PrefInfo::SetEnergy(int c) { Set(kEnergy, c); }

int PrefInfo::GetRewardProgress() { return Get(kGiftProgress, 0); }
void PrefInfo::SetRewardProgress(int c) { Set(kGiftProgress, c); }

int PrefInfo::GetDailyStreak() { return Get(kDailyStreak, 0); }
void PrefInfo::SetDailyStreak(int c) { Set(kDailyStreak, c); }

// Accepts either date form under any key. A missing key returns nullopt without a log line, while
// unreadable text is logged first; the caller picks the fallback.
std::optional<tk::DateTime> PrefInfo::ReadDate(std::string_view key) {
  if (!Store().HasKey(key)) return std::nullopt;
  const std::string text = Store().GetString(key, "");
  if (auto t = DateText::Parse(text)) return t;
  tk::Log::Warn(kModule, std::string(key) + ": unreadable date \"" + text + "\", read as missing");
  return std::nullopt;
}

tk::DateTime PrefInfo::GetLastRewardTime() {
  if (auto t = ReadDate(kLastRewardTime)) return *t;
  const std::string today = DateText::ShortDate(tk::Clock::Now());
  // Storing the fallback fixes the date, so later calls keep answering this day instead of moving
  // along with the clock.
  Store().SetString(kLastRewardTime, today);
  // Parsed back from the text rather than taken from the clock, so this first call gives the same
  // midnight value as the later ones.
  return *DateText::ParseShortDate(today);
}
void PrefInfo::SetNextRewardTime(tk::DateTime time) { Store().SetString(kLastRewardTime, DateText::ShortDate(time)); }

tk::DateTime PrefInfo::GetLastSpinTime() {
  if (auto t = ReadDate(kLastSpinTime)) return *t;
  // The general form keeps the time of day: a first read on 12/23/2026 at 8:05:09 PM stores
  // "12/22/2026 8:05:09 PM".
  const std::string dayAgo = DateText::General(tk::Clock::Now().AddDays(-1));
  Store().SetString(kLastSpinTime, dayAgo);
  return *DateText::ParseGeneral(dayAgo);
}
void PrefInfo::SetLastSpinTime(tk::DateTime time) { Store().SetString(kLastSpinTime, DateText::General(time)); }

tk::DateTime PrefInfo::GetLastDieTime() {
  if (auto t = ReadDate(kLastDieTime)) return *t;
  // Since nothing is stored, each call without a saved time returns a newer now.
  return tk::Clock::Now();
}
void PrefInfo::SetLastDieTime(tk::DateTime time) { Store().SetString(kLastDieTime, DateText::General(time)); }

// Follows MAX_HEART as it changes during the run; a value written by SetHeart does not affect it.
int PrefInfo::GetHeart() { return HeartManager::MAX_HEART; }
void PrefInfo::SetHeart(int c) { Set(kHeart, c); }

int PrefInfo::GetAchivementLevel(int id) { return Get(AchievementLevelKey(id), 0); }
void PrefInfo::SetAchivementLevel(int id, int c) { Set(AchievementLevelKey(id), c); }
int PrefInfo::GetAchivementProgress(int id) { return Get(AchievementProgressKey(id), 0); }
void PrefInfo::SetAchivementProgress(int id, int c) {
  // Written before the hook runs, so a hook that reads the progress sees the new value.
  Set(AchievementProgressKey(id), c);
  // Copied first: the panel may replace the hook from inside its check.
  if (auto hook = onAchievementProgress) hook(id);
}

int PrefInfo::GetCurrentSkin(int type) { return Get(SkinKey(type), 0); }
// The item comes first and the category second, and both are ints, so swapped arguments would
// still compile.
void PrefInfo::SetCurrentSkin(int c, int type) { Set(SkinKey(type), c); }
bool PrefInfo::IsUnlocked(int id, int type) {
  // The starting items stay owned even if SetUnlocked writes 0 for them.
  if (id == 0 && (type == 0 || type == 100)) return true;
  return Get(LockKey(id, type), 0) == 1;
}
void PrefInfo::SetUnlocked(int id, int active, int type) { Set(LockKey(id, type), active); }

// The default is -1 so that a spot built at level 0 differs from one not built.
int PrefInfo::GetLandLevel(int id) { return Get(LandLevelKey(id), -1); }
void PrefInfo::SetLandLevel(int id, int level) { Set(LandLevelKey(id), level); }

int PrefInfo::GetKey() { return Get(kKey, 0); }
void PrefInfo::SetKey(int key) { Set(kKey, key); }

// Reachable from automation: "call PrefInfo GetLevelStats 1 Block".
TK_REGISTER_STATICS(PrefInfo) {
  s.Op("GetCoin", &PrefInfo::GetCoin).Op("SetCoin", &PrefInfo::SetCoin).Op("AddCoin", &PrefInfo::AddCoin);
  s.Op("GetGem", &PrefInfo::GetGem).Op("SetGem", &PrefInfo::SetGem).Op("AddGem", &PrefInfo::AddGem);
  // SetHint has two overloads, so each needs a cast to pick its function pointer; both are
  // registered under the same name.
  s.Op("GetHint", &PrefInfo::GetHint).Op("SetHint", static_cast<void (*)(int)>(&PrefInfo::SetHint));
  s.Op("SetHint", static_cast<void (*)(int, GameMode, int)>(&PrefInfo::SetHint)).Op("IsHint", &PrefInfo::IsHint);
  s.Op("GetTotalUnlockedLevel", &PrefInfo::GetTotalUnlockedLevel);
  s.Op("SetTotalUnlockedLevel", &PrefInfo::SetTotalUnlockedLevel);
  s.Op("GetLevelStats", &PrefInfo::GetLevelStats).Op("SetLevelStats", &PrefInfo::SetLevelStats);
  s.Op("GetEnergy", &PrefInfo::GetEnergy).Op("SetEnergy", &PrefInfo::SetEnergy);
  s.Op("GetRewardProgress", &PrefInfo::GetRewardProgress).Op("SetRewardProgress", &PrefInfo::SetRewardProgress);
  s.Op("GetDailyStreak", &PrefInfo::GetDailyStreak).Op("SetDailyStreak", &PrefInfo::SetDailyStreak);
  // GetLastRewardTime, like GetLastSpinTime below, may write its fallback, so even a query from
  // automation can change the save.
  s.Op("GetLastRewardTime", &PrefInfo::GetLastRewardTime).Op("SetNextRewardTime", &PrefInfo::SetNextRewardTime);
  s.Op("GetLastSpinTime", &PrefInfo::GetLastSpinTime).Op("SetLastSpinTime", &PrefInfo::SetLastSpinTime);
  s.Op("GetLastDieTime", &PrefInfo::GetLastDieTime).Op("SetLastDieTime", &PrefInfo::SetLastDieTime);
  s.Op("GetHeart", &PrefInfo::GetHeart).Op("SetHeart", &PrefInfo::SetHeart).Op("IsUnlimited", &PrefInfo::IsUnlimited);
  s.Op("GetAchivementLevel", &PrefInfo::GetAchivementLevel).Op("SetAchivementLevel", &PrefInfo::SetAchivementLevel);
  s.Op("GetAchivementProgress", &PrefInfo::GetAchivementProgress);
  // Calling this from automation also runs the achievement hook, as a call from the game does.
  s.Op("SetAchivementProgress", &PrefInfo::SetAchivementProgress);
  s.Op("GetCurrentSkin", &PrefInfo::GetCurrentSkin).Op("SetCurrentSkin", &PrefInfo::SetCurrentSkin);
  s.Op("IsUnlocked", &PrefInfo::IsUnlocked).Op("SetUnlocked", &PrefInfo::SetUnlocked);
  s.Op("GetLandLevel", &PrefInfo::GetLandLevel).Op("SetLandLevel", &PrefInfo::SetLandLevel);
  s.Op("GetKey", &PrefInfo::GetKey).Op("SetKey", &PrefInfo::SetKey);
}
