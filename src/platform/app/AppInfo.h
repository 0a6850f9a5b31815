// Facts about the running application and its few contacts with the desktop: the target frame
// rate, the version, the device language, opening web pages, quitting and the clipboard.
// Process-wide state, used from the frame loop's thread only.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Signal.h"

namespace tk {

class AppInfo {
 public:
  static constexpr int kDefaultFrameRate = 60;

  // Frames per second the loop aims for (60 until set). Values below 1 are refused and logged.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);

  // The build's version text (TK_VERSION).
  static std::string_view Version();

  // Two- or three-letter language of the user's locale (LC_ALL, LC_MESSAGES, LANG, first
  // non-empty wins): "ko_KR.UTF-8" -> "ko"; "C", "POSIX", unset or unreadable -> "en".
  static std::string DeviceLanguage();
  // The same rule for one locale text.
  static std::string LanguageFromLocale(std::string_view locale);

  // Headless runs never reach the desktop: URLs and the clipboard stay in memory.
  // The application sets this once at start; false by default.
  static void SetHeadless(bool headless);
  static bool Headless();

  // Opens an https address in the system browser. Anything but "https://" with a sane host is
  // refused and logged (returns false). Every accepted request is recorded in OpenedURLs; the
  // browser is asked only when not headless and SDL's video subsystem is running.
  static bool OpenURL(std::string_view url);
  static bool IsAcceptableURL(std::string_view url);
  static const std::vector<std::string>& OpenedURLs();

  // Asks the frame loop to end after the current frame; the loop polls QuitRequested.
  static void RequestQuit();
  static bool QuitRequested();  // also true once a stop signal arrived

  // SIGTERM and SIGINT end the game as a quit does (the frame loop and scripts stop after the
  // current frame, everything is closed and saved). Installed once by the runtime, before SDL,
  // whose own handlers it turns off. StopSignal is the signal that arrived, or 0.
  static void WatchStopSignals();
  static int StopSignal();

  // Bad data the game cannot go on without (a broken main scene or screen file): the message
  // names the file and the field. A headless run stops after the current frame with status 2
  // and the message; a window keeps showing it until closed, then exits with 2.
  static void ReportFatal(std::string message);
  static const std::string& FatalMessage();  // "" while there is none

  // The clipboard: SDL's when its video subsystem runs and not headless, else kept in memory.
  static void SetClipboardText(std::string_view text);
  static std::string ClipboardText();

  // The operating system's name and release, its first two numbers ("Linux 6.1").
  static std::string SystemVersion();

  // The application goes to the background (true: the window lost focus or was minimised) or
  // comes back (false). Raised by the frame loop on the change only; main thread.
  static inline Signal<bool> onBackground;
  // Tells the frame loop the window's state; raises onBackground when it changes.
  static void SetBackground(bool background);
  static bool InBackground();

  // Shows a notification through the desktop's notification service (notify-send), when not
  // headless and the service is there; false otherwise. Every call is recorded (tests).
  static bool ShowDesktopNotification(std::string_view title, std::string_view text);
  static const std::vector<std::string>& DesktopNotifications();  // "title: text"

  // Back to the defaults: 60 fps, not headless, no URLs, no quit request, empty clipboard (tests).
  static void Reset();
};

}  // namespace tk
