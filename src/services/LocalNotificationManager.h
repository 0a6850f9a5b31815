// Reminder notifications. The first manager created is the single Instance (cleared when
// destroyed); it lives as long as the application (assets/prefabs/Services.json).
//
// Each time the application goes to the background (tk::AppInfo::onBackground: the window lost
// focus or was minimised) and no full-screen ad runs (`isAd`), the reminders with ids 0 to n - 1
// (n = the texts, at most 8) are replaced: id i is due after kDelayMinutes[i], moved to the same
// minute at or after 10:00 when it would fall between 00:00 and 09:59, titled with the game's
// name, with one of the texts picked at random, wrapped between two emoji on systems whose
// version text has none of the old releases' numbers.
//
// The desktop keeps the schedule in <data folder>/reminders.json (kFileName); a damaged file is
// logged, naming it, and read as empty. At Init the reminders already due are delivered: through
// the desktop's notification service where there is one, else as a notice on the home screen
// (`showNotice`), and dropped from the schedule. Nothing is installed on the player's machine.
#pragma once
#include "platform/core/Signal.h"
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/TypeBuilder.h"

class LocalNotificationManager : public tk::Component {
  TK_COMPONENT(LocalNotificationManager, tk::Component)
 public:
  static inline LocalNotificationManager* Instance = nullptr;
  ~LocalNotificationManager() override;

  static constexpr std::string_view kFileName = "reminders.json";
  static constexpr std::array<int, 8> kDelayMinutes = {120, 1440, 4320, 7200, 10080, 20160, 30240, 40320};
  static constexpr size_t kMaxTexts = 8;
  static constexpr std::string_view kIcon = "notify_icon_small", kInfo = "Claim!", kTitle = "Tollkeep";
  // Shows a due reminder on the home screen (set by the message dialog; logged when unset).
  static inline std::function<void(const std::string& title, const std::string& text)> showNotice;

  // One scheduled reminder, as kept in the schedule file.
  struct Reminder {
    int id = 0, index = 0;
    tk::DateTime due;
    std::string title, text;
  };

  std::vector<std::string> notiTexts;  // the configured texts (fallbacks of "/Common/Noti" + i)
  bool isAd = false;    // a full-screen ad is running (set and cleared by the ad scheduler)
  bool isInit = false;  // Init has run
  int _notificationId = 0, notificationType = 0;  // the reminder being built

  void Awake() override;
  void OnDestroy() override;
  // Called once by the application root after start-up: localizes the texts and delivers the
  // reminders that came due while the game was closed. A second call only logs.
  void Init();
  // The application goes to the background (true) or comes back (false).
  void OnApplicationPause(bool paused);

  // Reads the schedule (empty when missing or damaged: logged).
  static std::vector<Reminder> ReadSchedule();
  static std::filesystem::path ScheduleFile();
  // Minutes after `now` the reminder of a delay fires, with the 10:00 shift.
  static int ShiftedDelay(tk::DateTime now, int minutes);
  // Whether texts get emoji on a system with this version text.
  static bool UsesEmoji(std::string_view systemVersion);
  // Reminders in the schedule (automation).
  int ScheduledCount() const { return int(ReadSchedule().size()); }

 private:
  void Schedule();
  static void WriteSchedule(const std::vector<Reminder>& reminders);
  void Deliver(const Reminder& r);
  tk::Connection background_;
};
