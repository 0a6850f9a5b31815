// The game's analytics: named events, no parameters. On the desktop an event is appended, with
// the time of sending (tk::Clock), as one JSON line {"time": ..., "event": ...} to
// <data folder>/analytics.jsonl. The first manager created is the single Instance, cleared when it
// is destroyed; it lives as long as the application (assets/prefabs/Services.json builds it).
//
// Remote configuration (RemoteConfig): once ready, it fetches the remote values once, off the main
// thread; when the fetch succeeds (`check`) the values are validated and copied in this order:
// "AdSetting_time_reward2" → "AdSetting_time_reward", "AdSetting_time_normal2", "AdSetting_play2",
// "AdSetting_level2" → their saved lists (then the ad pacing reloads them), "NewGame" → "NewGame"
// (then the new-game dialog opens once it exists), "Max_heart" → HeartManager::MAX_HEART,
// "HeartRegenRate" → HeartManager::REFILL_TIMES, "LevelGroup" → "LevelGroup". Empty values and
// refused ones (logged, naming the source and key) keep what is stored.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "services/RemoteConfig.h"
#include "state/GameMode.h"

class AnalyticsManager : public tk::Component {
  TK_COMPONENT(AnalyticsManager, tk::Component)
 public:
  static inline AnalyticsManager* Instance = nullptr;
  ~AnalyticsManager() override { if (Instance == this) Instance = nullptr; }  // also when never awoken
  static constexpr std::string_view kFileName = "analytics.jsonl";
  // Seconds LogEvent waits before sending, then at most this much more while not ready.
  static constexpr float kSendDelay = 1.0f, kReadyWait = 4.0f;

  // Opens the new-game dialog; set by that dialog while it exists (main thread).
  static inline std::function<void()> openNewGame;

  bool isReady = false;            // the dependency check passed (the log file opens)
  bool check = false;              // the last remote fetch succeeded
  RemoteConfig::Status result = RemoteConfig::Status::Pending;  // the fetch's status
  bool collectionEnabled = false;  // data collection switched on by that check

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Copies validated remote values, in the table's order (also used by tests and tools).
  void Apply(const std::map<std::string, std::string>& accepted);
  // The remote file: the services setting "remoteConfig" (relative: inside the data folder), else
  // <data folder>/remote-config.json.
  static std::filesystem::path RemoteFile();

  // Called once at start-up by MasterControl: checks that the log file can be opened; when it
  // can, enables data collection and sets isReady.
  void CheckDependencies();
  // Sends `eventName` later (game time): after 1 s, then after up to 4 s more while not ready.
  // Callable any time; with this object inactive the event is written at once.
  void LogEvent(std::string eventName);
  // LogEvent("LEVEL_" + mode number + "_" + GetLevel(level)).
  void LogLevel(int level, GameMode mode);
  // The number padded to three digits: "00" in front below 10, "0" from 10 to 99.
  static std::string GetLevel(int level);

  // <data folder>/analytics.jsonl, empty when there is no data folder.
  static std::filesystem::path LogFile();

 private:
  tk::Sequence DoLogEvent(std::string eventName);
  tk::Sequence DoFetch();
  tk::Sequence DoActivate();
  tk::Sequence DoOpenNewGame();
  std::shared_ptr<RemoteConfig::Fetch> fetch_;
  void Send(const std::string& eventName);
};
