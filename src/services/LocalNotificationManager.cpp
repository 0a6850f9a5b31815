/*
 * Carries reminders from one run to the next through a JSON file: going to the background rewrites
 * the list, and the next start delivers what has come due. Awake claims Instance and subscribes to
 * the background signal, so a manager that finds Instance taken never schedules by itself.
 * Schedule and Init each read the whole file, change the list in memory and write it back whole.
 * Due times are compared with the clock in Init alone, so a reminder that comes due during play
 * waits for a later start.
 */
#include "services/LocalNotificationManager.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/AppInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/text/Localization.h"
#include "services/ServicesSettings.h"

namespace {
constexpr const char* kModule = "reminders";
const char* const kEmoji[] = {"🎁", "🤩", "⏰"};
}  // namespace

TK_REGISTER_COMPONENT(LocalNotificationManager) {
  t.Field("notiTexts", &LocalNotificationManager::notiTexts);
  t.Field("isAd", &LocalNotificationManager::isAd);
  t.Field("isInit", &LocalNotificationManager::isInit);
  t.Op("Init", &LocalNotificationManager::Init);
  t.Op("OnApplicationPause", &LocalNotificationManager::OnApplicationPause);
  t.Op("ScheduledCount", &LocalNotificationManager::ScheduledCount);
  t.Runtime({"isAd", "isInit"});
}

// Repeats the cleanup of OnDestroy, so an object destroyed without that call leaves neither a
// dangling Instance nor a signal handler holding a dead this. The comparison keeps a second
// manager from clearing the first one's claim.
LocalNotificationManager::~LocalNotificationManager() {
  if (Instance == this) Instance = nullptr;
  background_.Disconnect();
}

void LocalNotificationManager::Awake() {
  if (Instance) return;
  Instance = this;
  background_ = tk::AppInfo::onBackground.Connect([this](bool background) { OnApplicationPause(background); });
  // kDelayMinutes has one delay per text, so texts beyond kMaxTexts would have no delay to use.
  if (notiTexts.size() > kMaxTexts) {
    tk::Log::Warn(kModule, gameObject()->Path() + ": notiTexts: " + std::to_string(notiTexts.size()) +
                               " texts, only the first 8 are used");
    notiTexts.resize(kMaxTexts);
  }
}

void LocalNotificationManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  background_.Disconnect();
}

std::filesystem::path LocalNotificationManager::ScheduleFile() {
  const auto folder = ServicesSettings::DataFolder();
  return folder.empty() ? folder : folder / kFileName;
}

void LocalNotificationManager::Init() {
  if (!Instance) Instance = this;
  if (isInit) {
    tk::Log::Debug(kModule, "Init called again; ignored");
    return;
  }
  isInit = true;
  if (auto* texts = tk::Localization::Instance())
    for (size_t i = 0; i < notiTexts.size(); ++i) {
      const std::string key = "/Common/Noti" + std::to_string(i);
      const std::string text = texts->Get(key);
      // A result that is empty or equal to the key counts as no translation, and the configured
      // text stays.
      if (text != key && !text.empty()) notiTexts[i] = text;
    }
  // Reminders that came due while the game was closed.
  auto schedule = ReadSchedule();
  const tk::DateTime now = tk::Clock::Now();
  // Future reminders move to the front and due ones to the back, both in their stored order, so
  // the due ones can be delivered and cut off as one range. A reminder due exactly now counts as
  // due.
  auto due = std::stable_partition(schedule.begin(), schedule.end(), [&](const Reminder& r) { return r.due > now; });
  if (due == schedule.end()) return;
  // Delivery comes before the write: if the write fails, the file still lists these reminders and
  // the next start shows them again.
  for (auto it = due; it != schedule.end(); ++it) Deliver(*it);
  schedule.erase(due, schedule.end());
  WriteSchedule(schedule);
}

// Tries the desktop service, then the home screen notice, then only a log line. No result is
// returned, so Init drops the reminder whichever way it ended.
void LocalNotificationManager::Deliver(const Reminder& r) {
  tk::Log::Info(kModule, "due: " + r.title + ": " + r.text);
  if (tk::AppInfo::ShowDesktopNotification(r.title, r.text)) return;
  if (showNotice) showNotice(r.title, r.text);
  else tk::Log::Warn(kModule, "no notice to show the reminder on");
}

void LocalNotificationManager::OnApplicationPause(bool paused) {
  if (!paused) return;
  // Returning here leaves the stored schedule as it was, with its earlier due times.
  if (isAd) {
    tk::Log::Info(kModule, "an ad is running: no reminders scheduled");
    return;
  }
  Schedule();
}

// Adds whole hours, so the minute is kept. At 23:30 a delay of 120 lands on 01:30; 9 hours are
// added, giving 660 minutes and 10:30.
int LocalNotificationManager::ShiftedDelay(tk::DateTime now, int minutes) {
  const int hour = now.AddSeconds(int64_t(minutes) * 60).hour;
  return hour < 10 ? minutes + (10 - hour) * 60 : minutes;
}

bool LocalNotificationManager::UsesEmoji(std::string_view systemVersion) {
  for (const char* old : {"4.0", "4.1", "4.2", "4.3", "4.4", "5.0", "5.1", "5.2"})
    if (systemVersion.find(old) != std::string_view::npos) return false;
  return true;
}

void LocalNotificationManager::Schedule() {
  const size_t n = std::min(notiTexts.size(), kMaxTexts);
  if (n == 0) {
    tk::Log::Warn(kModule, "no reminder texts: nothing scheduled");
    return;
  }
  // Cancel ids 0 .. n - 1, keep any others.
  auto schedule = ReadSchedule();
  // The sign test must come before the cast, since a negative id turned into size_t would become a
  // huge number. With 3 texts ids 0 to 2 go, while an id 5 left from a longer list stays.
  std::erase_if(schedule, [&](const Reminder& r) { return r.id >= 0 && size_t(r.id) < n; });
  const bool emoji = UsesEmoji(tk::AppInfo::SystemVersion());
  auto& random = tk::Random::Global();
  const tk::DateTime now = tk::Clock::Now();
  for (size_t i = 0; i < n; ++i) {
    _notificationId = int(i);
    notificationType = int(i);
    // The text is drawn anew for each reminder, so two of them may carry the same one. The result
    // is used directly as an index, here and for the emoji, which relies on Range leaving out its
    // upper bound.
    std::string text = notiTexts[size_t(random.Range(0, int(n)))];
    if (emoji) text = std::string(kEmoji[random.Range(0, 3)]) + text + kEmoji[random.Range(0, 3)];
    const int minutes = ShiftedDelay(now, kDelayMinutes[i]);
    schedule.push_back({_notificationId, notificationType, now.AddSeconds(int64_t(minutes) * 60), std::string(kTitle), text});
  }
  WriteSchedule(schedule);
  tk::Log::Info(kModule, std::to_string(n) + " reminders scheduled");
}

// All or nothing: one malformed entry discards the entire list, so callers never work on half a
// schedule.
std::vector<LocalNotificationManager::Reminder> LocalNotificationManager::ReadSchedule() {
  std::vector<Reminder> out;
  const auto file = ScheduleFile();
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(file, ec)) return out;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, bad JSON comes back as a discarded value, tested below. An empty
  // file ends up there too.
  const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  auto damaged = [&](const std::string& field, const std::string& why) {
    tk::Log::Error(kModule, file.string() + ": " + field + ": " + why + "; the schedule is read as empty");
    return std::vector<Reminder>{};
  };
  if (doc.is_discarded()) return damaged("", "not JSON");
  if (!doc.is_object() || !doc.contains("reminders") || !doc["reminders"].is_array())
    return damaged("reminders", "expected a list of reminders");
  const auto& list = doc["reminders"];
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& r = list[i];
    const std::string field = "reminders[" + std::to_string(i) + "]";
    // The object test must come first, because value() throws on anything else. A missing field
    // yields the null default, which fails its type test, so the get calls further down cannot
    // throw.
    if (!r.is_object() || !r.value("id", nlohmann::json()).is_number_integer() ||
        !r.value("index", nlohmann::json()).is_number_integer() || !r.value("due", nlohmann::json()).is_string() ||
        !r.value("title", nlohmann::json()).is_string() || !r.value("text", nlohmann::json()).is_string())
      return damaged(field, "expected id, index, due, title and text");
    auto due = tk::DateTime::ParseIso(r["due"].get<std::string>());
    if (!due) return damaged(field + ".due", "not a date and time");
    out.push_back({r["id"].get<int>(), r["index"].get<int>(), *due, r["title"].get<std::string>(), r["text"].get<std::string>()});
  }
  return out;
}

// Writes a temporary file and renames it over the real one, so a failed write leaves the previous
// schedule in place. The inner block closes the stream before the rename. The icon, info and
// params fields are stored but ReadSchedule does not use them.
void LocalNotificationManager::WriteSchedule(const std::vector<Reminder>& reminders) {
  const auto file = ScheduleFile();
  if (file.empty()) return;
  nlohmann::json list = nlohmann::json::array();
  for (const Reminder& r : reminders)
    list.push_back({{"id", r.id}, {"index", r.index}, {"due", r.due.ToIso()}, {"title", r.title}, {"text", r.text},
                    {"icon", kIcon}, {"info", kInfo}, {"params", {std::to_string(r.id), std::to_string(r.index)}}});
  const auto tmp = file.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << nlohmann::json{{"reminders", list}}.dump(1) << "\n";
    if (!out) {
      tk::Log::Error(kModule, tmp + ": cannot be written; the schedule is unchanged");
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) tk::Log::Error(kModule, file.string() + ": " + ec.message());
}
