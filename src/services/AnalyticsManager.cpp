#include "services/AnalyticsManager.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/JsonLinesFile.h"
#include "services/ServicesSettings.h"

namespace {
constexpr const char* kModule = "analytics";
}

TK_REGISTER_COMPONENT(AnalyticsManager) {
  t.Field("isReady", &AnalyticsManager::isReady);
  t.Field("collectionEnabled", &AnalyticsManager::collectionEnabled);
  t.Op("LogEvent", &AnalyticsManager::LogEvent);
  t.Op("LogLevel", &AnalyticsManager::LogLevel);
  t.Op("CheckDependencies", &AnalyticsManager::CheckDependencies);
  t.Runtime({"isReady"});
}

TK_REGISTER_STATICS(AnalyticsManager) { s.Op("GetLevel", &AnalyticsManager::GetLevel); }

void AnalyticsManager::Awake() {
  if (Instance && Instance != this) {
    tk::Log::Warn(kModule, gameObject()->Path() + ": a second AnalyticsManager; the first stays the instance");
    return;
  }
  Instance = this;
}

void AnalyticsManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::filesystem::path AnalyticsManager::LogFile() {
  const auto folder = ServicesSettings::DataFolder();
  return folder.empty() ? folder : folder / kFileName;
}

void AnalyticsManager::CheckDependencies() {
  tk::Status s = tk::JsonLinesFile(LogFile()).CheckWritable();
  if (!s) {
    tk::Log::Warn(kModule, "not ready: " + s.error().ToString());
    return;
  }
  collectionEnabled = true;
  isReady = true;
}

std::string AnalyticsManager::GetLevel(int level) {
  if (level < 10) return "00" + std::to_string(level);
  if (level < 100) return "0" + std::to_string(level);
  return std::to_string(level);
}

void AnalyticsManager::LogLevel(int level, GameMode mode) {
  LogEvent("LEVEL_" + std::to_string(int(mode)) + "_" + GetLevel(level));
}

void AnalyticsManager::LogEvent(std::string eventName) {
  if (!isActiveAndEnabled()) {
    Send(eventName);
    return;
  }
  StartSequence(DoLogEvent(std::move(eventName)));
}

tk::Sequence AnalyticsManager::DoLogEvent(std::string eventName) {
  co_await tk::Wait(kSendDelay);
  const double giveUp = scene()->time().time + kReadyWait;
  co_await tk::Until([this, giveUp] { return isReady || scene()->time().time >= giveUp - 1e-6; });
  Send(eventName);
}

void AnalyticsManager::Send(const std::string& eventName) {
  const nlohmann::json line = {{"time", tk::Clock::Now().ToIso()}, {"event", eventName}};
  tk::Status s = tk::JsonLinesFile(LogFile()).Append(line);
  if (!s) tk::Log::Warn(kModule, "event " + eventName + " not written: " + s.error().ToString());
  else tk::Log::Debug(kModule, "event " + eventName);
}
