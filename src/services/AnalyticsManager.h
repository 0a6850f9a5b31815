// The game's analytics: named events, no parameters. On the desktop an event is appended, with
// the time of sending (tk::Clock), as one JSON line {"time": ..., "event": ...} to
// <data folder>/analytics.jsonl. The first manager created is the single Instance, cleared when it
// is destroyed; it lives as long as the application (assets/prefabs/Services.json builds it).
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "state/GameMode.h"

class AnalyticsManager : public tk::Component {
  TK_COMPONENT(AnalyticsManager, tk::Component)
 public:
  static inline AnalyticsManager* Instance = nullptr;
  ~AnalyticsManager() override { if (Instance == this) Instance = nullptr; }  // also when never awoken
  static constexpr std::string_view kFileName = "analytics.jsonl";
  // Seconds LogEvent waits before sending, then at most this much more while not ready.
  static constexpr float kSendDelay = 1.0f, kReadyWait = 4.0f;

  bool isReady = false;            // the dependency check passed (the log file opens)
  bool collectionEnabled = false;  // data collection switched on by that check

  void Awake() override;
  void OnDestroy() override;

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
  void Send(const std::string& eventName);
};
