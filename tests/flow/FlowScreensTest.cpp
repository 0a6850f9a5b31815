// The flow's requests to the screens: a request nobody answers is a logged error naming it, and in
// the real main scene every request has its screen, which stops answering when it goes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/FlowScreens.h"
#include "platform/core/Log.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {

// The answerers are counted when the function is called, not when the table is built, so a row
// shows the connections of that moment.
struct Request {
  const char* name;
  std::function<size_t()> answerers;
};

// Most rows give the plain number of connected screens. The last two turn a minimum into 0 or 1,
// because a bare count above zero would pass with one grid or one end screen missing.
std::vector<Request> Requests() {
  using F = FlowScreens;
  return {
      {"homeOpened", [] { return F::homeOpened.Count(); }},
      {"homeKept", [] { return F::homeKept.Count(); }},
      {"homeBusy", [] { return F::homeBusy.Count(); }},
      {"homeClosed", [] { return F::homeClosed.Count(); }},
      {"homeShowing", [] { return F::homeShowing.Count(); }},
      {"headsUpSetUp", [] { return F::headsUpSetUp.Count(); }},
      {"headsUpActive", [] { return F::headsUpActive.Count(); }},
      {"headsUpCleared", [] { return F::headsUpCleared.Count(); }},
      {"headsUpClosed", [] { return F::headsUpClosed.Count(); }},
      {"winShown", [] { return F::winShown.Count(); }},
      {"lossShown", [] { return F::lossShown.Count(); }},
      {"modeComplete", [] { return F::modeComplete.Count(); }},
      {"energyShown", [] { return F::energyShown.Count(); }},
      {"messageShown", [] { return F::messageShown.Count(); }},
      {"endOfContent", [] { return F::endOfContent.Count(); }},
      {"modeFinishedPaid", [] { return F::modeFinishedPaid.Count(); }},
      {"rewindShown", [] { return F::rewindShown.Count(); }},
      {"randomLevelsOffered", [] { return F::randomLevelsOffered.Count(); }},
      {"rateAsked", [] { return F::rateAsked.Count(); }},
      {"pauseClosed", [] { return F::pauseClosed.Count(); }},
      // Two answerers: the normal level grid and the grid of the other modes.
      {"levelGridOpened", [] { return F::levelGridOpened.Count() >= 2 ? 1u : 0u; }},
      // Three: the end-of-content, end-of-mode and rating screens.
      {"endScreenShowing", [] { return F::endScreenShowing.Count() >= 3 ? 1u : 0u; }},
  };
}

TEST(FlowScreens, AnUnansweredRequestIsALoggedErrorAndAnAnsweredOneArrives) {
  std::vector<std::string> errors;
  // The sink writes into a local list, so the previous sink must be back in place before this test
  // returns.
  auto saved = tk::Log::SetSink([&](tk::LogLevel level, std::string_view, std::string_view text) {
    if (level == tk::LogLevel::Error) errors.emplace_back(text);
  });
  std::vector<int> shown;
  FlowScreens::Showing showing;
  {
    // The connections last as long as this block. Leaving it disconnects both, so the same request
    // sent afterwards finds nobody.
    tk::Connection grid = FlowScreens::levelGridOpened.Connect([&](GameMode mode) { shown.push_back(int(mode)); });
    tk::Connection rewind = FlowScreens::rewindShown.Connect([](int, int, FlowScreens::Showing& s) {
      // The answer travels back through the reference argument: the listener fills in a function
      // that the sender can ask later, even after the connection is gone.
      s = [] { return true; };
    });
    EXPECT_TRUE(FlowScreens::Send(FlowScreens::levelGridOpened, "the level grid", GameMode::Tower));
    EXPECT_TRUE(FlowScreens::Send(FlowScreens::rewindShown, "the rewind", 5, 1, showing));
  }
  // This request reaches no listener, so the list of shown modes holds Tower alone. The text
  // passed with it is what the error must name.
  EXPECT_FALSE(FlowScreens::Send(FlowScreens::levelGridOpened, "the level grid", GameMode::Dig));
  // An unanswered question gives false and logs an error as well, which makes two errors in total.
  EXPECT_FALSE(FlowScreens::Ask(FlowScreens::homeShowing, "whether the home screen is up"));
  // The sink is restored ahead of the ASSERT checks, since a failing one leaves the test at once.
  tk::Log::SetSink(saved);

  EXPECT_EQ(shown, std::vector<int>{int(GameMode::Tower)});
  ASSERT_TRUE(showing);
  EXPECT_TRUE(showing());
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("the level grid"), std::string::npos);
  EXPECT_NE(errors[1].find("whether the home screen is up"), std::string::npos);
}

TEST(FlowScreens, TheMainSceneAnswersEveryRequestUntilItGoes) {
  {
    // The game lives inside this block, so the counts after it are taken with the scene already
    // torn down.
    tktest::MainSceneGame game("flow-screens");
    ASSERT_TRUE(game.error.empty()) << game.error;
    // EXPECT rather than ASSERT, so one run names each request that lacks a screen.
    for (const Request& r : Requests()) EXPECT_GT(r.answerers(), 0u) << r.name << " has no screen in the main scene";
    // The home screen is the screen on show once start-up is over.
    ASSERT_EQ(game.Run("wait 2\n", "start"), 0) << game.Log();
    EXPECT_TRUE(FlowScreens::Ask(FlowScreens::homeShowing, "whether the home screen is up"));
  }
  for (const Request& r : Requests()) EXPECT_EQ(r.answerers(), 0u) << r.name << " still answered by a screen that is gone";
}

}  // namespace
