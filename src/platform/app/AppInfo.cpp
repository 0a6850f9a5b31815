/*
 * Keeps the process-wide application state in one State object, reached through S(), and wraps the
 * few calls that leave the process. The desktop calls share a pattern: the request is stored in
 * State first, and SDL or notify-send is tried only if UseDesktop says so, so the stored copy
 * exists whether or not the desktop took it. Quitting has two sources, the quit flag in State and
 * the signal number written by the handler, which QuitRequested joins. URLs pass IsAcceptableURL,
 * and through it IsSaneHost, before they are stored or opened.
 */
#include "platform/app/AppInfo.h"

#include <SDL.h>

#include <cctype>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace tk {
namespace {
constexpr std::string_view kLog = "app";
constexpr size_t kMaxUrlLength = 2048;

struct State {
  int frameRate = AppInfo::kDefaultFrameRate;
  bool headless = false;
  bool quit = false;
  std::string fatal;
  std::vector<std::string> urls;
  std::vector<std::string> notifications;
  bool background = false;
  std::string clipboard;
};
// Built on first use, so it is ready even for a caller that runs during static initialisation. The
// getters that return references point into this object, so what they show changes with later
// calls and with Reset.
State& S() {
  static State s;
  return s;
}

// Kept out of State because a signal handler may only do very little: it writes this one flag and
// must not go through S(), whose first call constructs strings. Reset leaves it alone.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) { g_stopSignal = signal; }

// Asked anew on each call, so the answer changes once SDL's video subsystem starts or stops.
bool UseDesktop() { return !S().headless && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// A DNS name of at least two labels (letters, digits, inner hyphens) or nothing.
bool IsSaneHost(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  int labels = 0;
  size_t start = 0;
  // The <= lets a trailing dot yield one more, empty label, so "a.b." is refused just like "a..b".
  // After the last label start becomes size + 1, which ends the loop.
  while (start <= host.size()) {
    size_t end = host.find('.', start);
    if (end == std::string_view::npos) end = host.size();
    std::string_view label = host.substr(start, end - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
      if (!IsAlnum(c) && c != '-') return false;
    ++labels;
    start = end + 1;
  }
  return labels >= 2;
}
}  // namespace

int AppInfo::TargetFrameRate() { return S().frameRate; }

void AppInfo::SetTargetFrameRate(int fps) {
  if (fps < 1) {
    Log::Warn(kLog, "target frame rate " + std::to_string(fps) + " refused; keeping " +
                        std::to_string(S().frameRate));
    return;
  }
  S().frameRate = fps;
}

std::string_view AppInfo::Version() { return TK_VERSION; }

std::string AppInfo::LanguageFromLocale(std::string_view locale) {
  size_t end = locale.find_first_of("_.@-");
  // Without a separator end is npos and the whole text is taken, so "ko" stays "ko" while
  // "english" is too long and gives "en". The region is dropped: "pt-BR" gives "pt".
  std::string_view lang = locale.substr(0, end);
  if (lang.size() < 2 || lang.size() > 3) return "en";
  std::string out;
  for (char c : lang) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return "en";
    out += char(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;  // "C" and "POSIX" have no two-letter language part and fell through to "en"
}

std::string AppInfo::DeviceLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first non-empty variable decides even when it names no language: LC_ALL=C gives "en"
    // although LANG may say "ko_KR".
    if (value && *value) return LanguageFromLocale(value);
  }
  return "en";
}

void AppInfo::SetHeadless(bool headless) { S().headless = headless; }
bool AppInfo::Headless() { return S().headless; }

bool AppInfo::IsAcceptableURL(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || url.size() > kMaxUrlLength) return false;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F || c == '\\' || c == '"' || c == '<' || c == '>') return false;
  }
  std::string_view rest = url.substr(kScheme.size());
  // The host part ends at the first slash, question mark or hash; with none of them, the rest is
  // all authority.
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return false;  // user info hides the real host
  std::string_view host = authority;
  if (size_t colon = authority.find(':'); colon != std::string_view::npos) {
    std::string_view port = authority.substr(colon + 1);
    // At most five digits keeps atoi far from overflow, so the range test below is reliable. A
    // second colon lands in the port text and fails the digit test.
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    if (std::atoi(std::string(port).c_str()) > 65535) return false;
    host = authority.substr(0, colon);
  }
  return IsSaneHost(host);
}

bool AppInfo::OpenURL(std::string_view url) {
  if (!IsAcceptableURL(url)) {
    Log::Warn(kLog, "refused to open \"" + std::string(url.substr(0, 200)) + "\": only https addresses with a valid host");
    return false;
  }
  // Recorded before the browser is asked, so an address stays in OpenedURLs even when SDL fails
  // and the result is false. SDL also needs the terminated string that this copy provides.
  S().urls.emplace_back(url);
  if (!UseDesktop()) {
    Log::Info(kLog, "open URL (recorded only): " + std::string(url));
    return true;
  }
  if (SDL_OpenURL(S().urls.back().c_str()) != 0) {
    Log::Warn(kLog, "the browser could not be opened: " + std::string(SDL_GetError()));
    return false;
  }
  return true;
}

const std::vector<std::string>& AppInfo::OpenedURLs() { return S().urls; }

void AppInfo::RequestQuit() { S().quit = true; }
bool AppInfo::QuitRequested() { return S().quit || g_stopSignal != 0; }

void AppInfo::WatchStopSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int AppInfo::StopSignal() { return g_stopSignal; }

void AppInfo::ReportFatal(std::string message) {
  if (!S().fatal.empty()) return;  // the first cause is the one to tell
  // An empty message is replaced because an empty text means "no error" to FatalMessage and to the
  // check above.
  S().fatal = message.empty() ? std::string("cannot go on") : std::move(message);
  // Without a window nobody can close the game, so the loop is asked to end here.
  if (S().headless) S().quit = true;
}

const std::string& AppInfo::FatalMessage() { return S().fatal; }

void AppInfo::SetClipboardText(std::string_view text) {
  // The memory copy is written in either case; ClipboardText falls back to it when the desktop
  // holds no text.
  S().clipboard = std::string(text);
  if (UseDesktop() && SDL_SetClipboardText(S().clipboard.c_str()) != 0)
    Log::Warn(kLog, "clipboard not available: " + std::string(SDL_GetError()) + "; kept in memory");
}

std::string AppInfo::ClipboardText() {
  if (UseDesktop() && SDL_HasClipboardText()) {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // SDL hands over a buffer that the caller must free with SDL_free, hence the copy into a
    // string first.
    SDL_free(text);
    return out;
  }
  return S().clipboard;
}

void AppInfo::Reset() { S() = State{}; }

std::string AppInfo::SystemVersion() {
  struct utsname u {};
  if (uname(&u) != 0) return "unknown";
  // The name and the release's first two numbers ("6.1.0-13-amd64" → "6.1").
  std::string release = u.release;
  const size_t first = release.find('.');
  // Finds the end of the second number: in "6.1.0-13-amd64" the first dot is at 1 and the next
  // non-digit at 3, so three characters stay. A release without a dot, or with nothing after the
  // second number, is kept whole.
  const size_t second = first == std::string::npos ? first : release.find_first_not_of("0123456789", first + 1);
  if (second != std::string::npos) release.resize(second);
  return std::string(u.sysname) + " " + release;
}

void AppInfo::SetBackground(bool background) {
  if (S().background == background) return;
  // Stored before the signal is raised, so listeners calling InBackground see the new state, and a
  // repeated call with the same value from a listener returns at once.
  S().background = background;
  onBackground.Raise(background);
}

bool AppInfo::InBackground() { return S().background; }

bool AppInfo::ShowDesktopNotification(std::string_view title, std::string_view text) {
  S().notifications.push_back(std::string(title) + ": " + std::string(text));
  if (!UseDesktop()) return false;
  // The desktop's service through its usual command; no shell, so the texts need no quoting.
  const std::string t(title), b(text);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
    }
    execlp("notify-send", "notify-send", "--app-name=Tollkeep", t.c_str(), b.c_str(), static_cast<char*>(nullptr));
    // Reached only when execlp fails. _exit skips the exit handlers and stream buffers copied from
    // the parent; the non-zero status makes the parent return false.
    _exit(127);
  }
  int status = 0;
  // Blocks the caller until notify-send has ended, which also reaps the child.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Log::Info(kLog, "no desktop notification service (notify-send)");
    return false;
  }
  return true;
}

const std::vector<std::string>& AppInfo::DesktopNotifications() { return S().notifications; }

}  // namespace tk
