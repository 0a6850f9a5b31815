#include "services/AnalyticsManager.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(AnalyticsManager) {
  t.StaticOp("GetLevel", &AnalyticsManager::GetLevel);
  t.Op("LogLevel", &AnalyticsManager::LogLevel).Op("LogEvent", &AnalyticsManager::LogEvent);
}

void AnalyticsManager::Awake() {
  if (!Instance) Instance = this;
}

void AnalyticsManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::string AnalyticsManager::GetLevel(int level) {
  std::string text = std::to_string(level);
  if (level >= 0 && level < 10) return "00" + text;
  if (level >= 0 && level < 100) return "0" + text;
  return text;
}

void AnalyticsManager::LogLevel(int level, GameMode mode) {
  tk::Log::Debug("services", "AnalyticsManager.LogLevel " + std::string(GameModeName(mode)) + " " + GetLevel(level) + " (bare)");
}

void AnalyticsManager::LogEvent(std::string name) { tk::Log::Debug("services", "AnalyticsManager.LogEvent " + name + " (bare)"); }
