// FlowScreens: what the game flow (the application root and the level controller) asks of the
// screens above it, as signals the screens answer: the home screen and its owner (ui/home), the
// heads-up panel (ui/GameUI), the result and end-of-content screens, the dialogs and the level
// grids. Each screen connects when it is initialised and ends its connection when it goes.
// A request nobody answers is a logged error naming it (Send returns false), never a silent skip.
// Requests that open a screen the flow then waits on pass a `Showing` the answerer fills in: it
// tells the flow, each frame, whether that screen is still up. Main thread.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Signal.h"
#include "state/GameMode.h"

class FlowScreens {
 public:
  FlowScreens() = delete;
  // Filled in by the answerer of a request that opens a screen: true while it is on screen.
  using Showing = std::function<bool()>;

  // The home screen (ui/home): set up and shown (the way home); kept up when a level start is
  // refused (set up, shown, not busy); its busy latch set or cleared; closed over a level that is
  // there now; asked whether it is the screen on show.
  static inline tk::Signal<> homeOpened;
  static inline tk::Signal<> homeKept;
  static inline tk::Signal<bool> homeBusy;
  static inline tk::Signal<> homeClosed;
  static inline tk::Signal<bool&> homeShowing;

  // The heads-up panel (ui/GameUI): set up for a level; shown again; deactivated; closed for the
  // way home; the win, loss and end-of-mode screens it opens; the IQ energy.
  static inline tk::Signal<int, GameMode> headsUpSetUp;
  static inline tk::Signal<> headsUpActive;
  static inline tk::Signal<> headsUpCleared;
  static inline tk::Signal<> headsUpClosed;
  static inline tk::Signal<int, int, int> winShown;         // level, earned coins, earned gems
  static inline tk::Signal<int, int> lossShown;             // level, earned coins
  static inline tk::Signal<GameMode, int, int> modeComplete;  // the mode's last level: coins, gems
  static inline tk::Signal<int> energyShown;

  // Screens and dialogs.
  static inline tk::Signal<const std::string&, Showing&> messageShown;  // a message dialog (text)
  static inline tk::Signal<const std::string&> endOfContent;           // no level beyond this one
  static inline tk::Signal<GameMode> modeFinishedPaid;                 // the end of a mode, already paid
  static inline tk::Signal<int, int, Showing&> rewindShown;            // IQ rewind: from, to
  static inline tk::Signal<> randomLevelsOffered;                      // after the last Block level
  static inline tk::Signal<Showing&> rateAsked;                        // the store rating request
  static inline tk::Signal<> pauseClosed;                              // the pause menu, when open
  static inline tk::Signal<GameMode> levelGridOpened;                  // the level grid of a mode
  // Whether a screen that ends the run of levels is up (end of content, end of mode, rating).
  static inline tk::Signal<bool&> endScreenShowing;

  // Raises `signal` with `args`; with nobody connected, logs an error naming `what` and returns false.
  template <class... A, class... B>
  static bool Send(tk::Signal<A...>& signal, std::string_view what, B&&... args) {
    if (signal.Count() == 0) {
      tk::Log::Error("flow", std::string(what) + ": no screen answers it");
      return false;
    }
    signal.Raise(std::forward<B>(args)...);
    return true;
  }
  // Asks a yes-or-no question (homeShowing, endScreenShowing); false, logged, when unanswered.
  static bool Ask(tk::Signal<bool&>& signal, std::string_view what) {
    bool answer = false;
    Send(signal, what, answer);
    return answer;
  }
};
