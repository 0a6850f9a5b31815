/*
 * Writes named events to a log file and brings remote values into the game's settings.
 * CheckDependencies sets isReady, which releases DoFetch; a successful fetch sets `check`, which
 * releases DoActivate to validate the values and hand them to Apply. Events take their own path:
 * LogEvent starts a delayed sequence that ends in Send, or calls Send directly when the component
 * is not active. The sequences meet only through these polled flags and `fetch_`.
 */
#include "services/AnalyticsManager.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/JsonLinesFile.h"
#include "platform/save/PreferenceStore.h"
#include "services/MasterAdsController.h"
#include "services/MasterControl.h"
#include "services/ServicesSettings.h"
#include "state/HeartManager.h"
#include "state/PrefInfo.h"

namespace {
constexpr const char* kModule = "analytics";
constexpr const char* kRemote = "remote";
}

TK_REGISTER_COMPONENT(AnalyticsManager) {
  t.Field("isReady", &AnalyticsManager::isReady);
  t.Field("collectionEnabled", &AnalyticsManager::collectionEnabled);
  t.Field("check", &AnalyticsManager::check);
  t.Op("LogEvent", &AnalyticsManager::LogEvent);
  t.Op("LogLevel", &AnalyticsManager::LogLevel);
  t.Op("CheckDependencies", &AnalyticsManager::CheckDependencies);
  t.Runtime({"isReady", "check"});
}

TK_REGISTER_STATICS(AnalyticsManager) { s.Op("GetLevel", &AnalyticsManager::GetLevel); }

void AnalyticsManager::Awake() {
  if (Instance && Instance != this) {
    tk::Log::Warn(kModule, gameObject()->Path() + ": a second AnalyticsManager; the first stays the instance");
    return;
  }
  Instance = this;
}

void AnalyticsManager::Start() {
  // A second manager stops here, so the remote values are fetched only by the instance.
  if (Instance != this) return;
  // Reset before the sequences start: a `check` that was already true would let DoActivate read
  // fetch_ before DoFetch has set it.
  check = false;
  StartSequence(DoFetch());
  StartSequence(DoActivate());
}

std::filesystem::path AnalyticsManager::RemoteFile() {
  const auto folder = ServicesSettings::DataFolder();
  std::filesystem::path file = MasterControl::Instance ? MasterControl::Instance->settings.remoteConfig : "";
  if (file.empty()) return folder.empty() ? folder : folder / RemoteConfig::kFileName;
  // A relative setting is joined to the data folder; without a data folder it is returned as it
  // stands.
  return file.is_absolute() || folder.empty() ? file : folder / file;
}

tk::Sequence AnalyticsManager::DoFetch() {
  co_await tk::Until([this] { return isReady; });
  fetch_ = RemoteConfig::Start(RemoteFile());
  co_await tk::Until([this] { return fetch_->status != RemoteConfig::Status::Pending; });
  result = fetch_->status;
  // On failure `check` stays false, so DoActivate keeps waiting and Apply is not reached from
  // there.
  if (result == RemoteConfig::Status::Success) check = true;
  else tk::Log::Info(kRemote, fetch_->source + ": " + fetch_->error + "; the stored values stay");
}

tk::Sequence AnalyticsManager::DoActivate() {
  co_await tk::Until([this] { return check; });
  std::vector<std::string> errors;
  // Refused values only add to `errors`; the accepted ones are still applied.
  auto accepted = RemoteConfig::Validate(fetch_->values, fetch_->source, errors);
  for (auto& e : errors) tk::Log::Error(kRemote, e);
  Apply(accepted);
}

// Needs a current PreferenceStore and validated values: std::stoi throws on text that does not
// start with a number.
void AnalyticsManager::Apply(const std::map<std::string, std::string>& accepted) {
  tk::PreferenceStore& store = *tk::PreferenceStore::Current();
  auto has = [&](const char* key) { return accepted.count(key) > 0; };
  auto at = [&](const char* key) { return accepted.at(key); };
  if (has("AdSetting_time_reward2")) store.SetInt(PrefInfo::kAdSettingTimeReward, std::stoi(at("AdSetting_time_reward2")));
  if (has("AdSetting_time_normal2")) store.SetString(PrefInfo::kAdSettingTimeNormal, at("AdSetting_time_normal2"));
  if (has("AdSetting_play2")) store.SetString(PrefInfo::kAdSettingPlay, at("AdSetting_play2"));
  if (has("AdSetting_level2")) store.SetString(PrefInfo::kAdSettingLevel, at("AdSetting_level2"));
  // Must follow the four writes above, so that the reload sees the new values.
  if (MasterAdsController::Instance) MasterAdsController::Instance->LoadAdSettings();
  if (has("NewGame")) {
    store.SetString(PrefInfo::kNewGame, at("NewGame"));
    StartSequence(DoOpenNewGame());
  }
  // The two heart values go into static members, not the store, so nothing here saves them for the
  // next run.
  if (has("Max_heart")) HeartManager::MAX_HEART = std::stoi(at("Max_heart"));
  if (has("HeartRegenRate")) HeartManager::REFILL_TIMES = at("HeartRegenRate");
  if (has("LevelGroup")) store.SetInt(PrefInfo::kLevelGroup, std::stoi(at("LevelGroup")));
  tk::Log::Info(kRemote, std::to_string(accepted.size()) + " remote values copied");
}

tk::Sequence AnalyticsManager::DoOpenNewGame() {
  // Tests whether a function has been set, so the call below cannot hit an empty std::function,
  // which would throw.
  co_await tk::Until([] { return bool(openNewGame); });
  openNewGame();
}

void AnalyticsManager::OnDestroy() {
  // The test keeps a second manager's destruction from clearing the real instance.
  if (Instance == this) Instance = nullptr;
}

std::filesystem::path AnalyticsManager::LogFile() {
  const auto folder = ServicesSettings::DataFolder();
  return folder.empty() ? folder : folder / kFileName;
}

void AnalyticsManager::CheckDependencies() {
  tk::Status s = tk::JsonLinesFile(LogFile()).CheckWritable();
  // A failed check leaves isReady as it was. While it is false, DoFetch goes on waiting and events
  // wait out kReadyWait before they are sent anyway.
  if (!s) {
    tk::Log::Warn(kModule, "not ready: " + s.error().ToString());
    return;
  }
  collectionEnabled = true;
  isReady = true;
}

std::string AnalyticsManager::GetLevel(int level) {
  // For example, 7 gives "007", 42 gives "042" and 1234 stays "1234".
  if (level < 10) return "00" + std::to_string(level);
  if (level < 100) return "0" + std::to_string(level);
  return std::to_string(level);
}

void AnalyticsManager::LogLevel(int level, GameMode mode) {
  // Level 7 in the mode numbered 1 is logged as "LEVEL_1_007".
  LogEvent("LEVEL_" + std::to_string(int(mode)) + "_" + GetLevel(level));
}

void AnalyticsManager::LogEvent(std::string eventName) {
  if (!isActiveAndEnabled()) {
    Send(eventName);
    return;
  }
  StartSequence(DoLogEvent(std::move(eventName)));
}

// The name is taken by value because the sequence outlives the call to LogEvent and needs its own
// copy across the waits.
tk::Sequence AnalyticsManager::DoLogEvent(std::string eventName) {
  co_await tk::Wait(kSendDelay);
  // An event logged at 10 s resumes at about 11 s and gives up waiting at about 15 s. The small
  // tolerance below absorbs rounding in the time comparison.
  const double giveUp = scene()->time().time + kReadyWait;
  co_await tk::Until([this, giveUp] { return isReady || scene()->time().time >= giveUp - 1e-6; });
  Send(eventName);
}

void AnalyticsManager::Send(const std::string& eventName) {
  // The time is taken here, at the write, so a delayed event carries a later time than its
  // LogEvent call.
  const nlohmann::json line = {{"time", tk::Clock::Now().ToIso()}, {"event", eventName}};
  tk::Status s = tk::JsonLinesFile(LogFile()).Append(line);
  if (!s) tk::Log::Warn(kModule, "event " + eventName + " not written: " + s.error().ToString());
  else tk::Log::Debug(kModule, "event " + eventName);
}
