// Reminders in the real main scene: going to the background schedules the eight reminders with the
// game's texts at their delays, moved out of the night; a second time replaces them; none while a
// full-screen ad runs; a reminder that came due while the game was closed is shown at the start.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/app/AppInfo.h"
#include "platform/core/Clock.h"
#include "services/LocalNotificationManager.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {

// A missing or malformed file gives a discarded JSON value here instead of a parse exception,
// because the last argument turns exceptions off.
nlohmann::json Schedule(tktest::MainSceneGame& game) {
  std::ifstream in(game.rt.data() / LocalNotificationManager::kFileName);
  return nlohmann::json::parse(in, nullptr, false);
}

// The test checks membership only: a text must be in this list once Bare has stripped it, but
// neither its position nor a repeat matters.
const std::vector<std::string> kEnglish = {
    "Your heroes are waiting for you!", "A new puzzle is ready. Can you solve it?", "Your daily gift is here. Claim it now!",
    "The castle needs you. Come back and fight!", "Spin the wheel for a free prize!", "New levels are waiting to be beaten!",
    "Your crowd misses its leader!", "Come back and grow your army!"};

// The text without the emoji around it (on systems that use them); "" when one is missing.
std::string Bare(std::string text) {
  // Without emoji on this system the text must already match kEnglish as it stands.
  if (!LocalNotificationManager::UsesEmoji(tk::AppInfo::SystemVersion())) return text;
  // Side 0 strips the front and side 1 the end. The two emoji may differ, but a space left between
  // emoji and text would stay and make the lookup in kEnglish fail.
  for (int side = 0; side < 2; ++side) {
    bool found = false;
    // Sizes are in UTF-8 bytes and not the same for all three: the gift takes 4 and the alarm
    // clock 3, so e.size() is used rather than a fixed width.
    for (std::string e : {"🎁", "🤩", "⏰"}) {
      if (side == 0 && text.rfind(e, 0) == 0) text.erase(0, e.size()), found = true;
      // The size test comes first because text.size() - e.size() is unsigned and would wrap around
      // for a shorter text.
      if (side == 1 && text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0)
        text.erase(text.size() - e.size()), found = true;
      // One emoji per side is removed, so a doubled one leaves a remainder that matches nothing in
      // kEnglish.
      if (found) break;
    }
    // The empty string is not in kEnglish, so a missing emoji on either side fails the caller's
    // check.
    if (!found) return "";
  }
  return text;
}

}  // namespace

TEST(RemindersScene, TwoTripsToTheBackgroundLeaveTheSameEightRemindersOutOfTheNight) {
  struct Case {
    tk::DateTime now;
    const char* firstDue;  // index 0: two hours later, moved to 10:00 or later
    const char* secondDue;
  };
  // A due time in the night keeps its minutes and moves to 10 o'clock: 01:20 plus two hours is
  // 03:20, which becomes 10:20. From 08:05 the result is 10:05 and stays, and from 21:00 it is
  // 23:00, which still counts as allowed. The second dates fit a delay of one day under the same
  // rule: 01:20 the next day becomes 10:20, while 21:00 stays.
  for (const Case& c : {Case{{2024, 5, 1, 1, 20, 0}, "2024-05-01T10:20", "2024-05-02T10:20"},
                        Case{{2024, 5, 1, 8, 5, 0}, "2024-05-01T10:05", "2024-05-02T10:05"},
                        Case{{2024, 5, 1, 21, 0, 0}, "2024-05-01T23:00", "2024-05-02T21:00"}}) {
    SCOPED_TRACE(c.firstDue);
    tktest::MainSceneGame game("reminders");
    ASSERT_TRUE(game.error.empty()) << game.error;
    // Due times are counted from this clock, so it has to be set before the script schedules
    // anything.
    tk::Clock::Set(c.now);
    // Pausing twice must still leave 8 reminders; if the second pass added to the first there
    // would be 16.
    ASSERT_EQ(game.Run("wait 2\ncall @LocalNotificationManager OnApplicationPause true\n"
                       "call @LocalNotificationManager OnApplicationPause true\n"
                       "expect call @LocalNotificationManager ScheduledCount == 8\n", "pause"), 0)
        << game.Log();
    // Plain auto copies the array. A reference would dangle, since the JSON returned by Schedule
    // is a temporary that dies at the end of this statement.
    const auto list = Schedule(game)["reminders"];
    ASSERT_EQ(list.size(), 8u);
    std::set<int> ids;
    for (size_t i = 0; i < list.size(); ++i) {
      ids.insert(list[i]["id"].get<int>());
      EXPECT_EQ(list[i]["index"], list[i]["id"]);
      EXPECT_EQ(list[i]["title"], "Tollkeep");
      EXPECT_EQ(list[i]["icon"], "notify_icon_small");
      EXPECT_EQ(list[i]["info"], "Claim!");
      const std::string text = Bare(list[i]["text"].get<std::string>());
      EXPECT_NE(std::find(kEnglish.begin(), kEnglish.end(), text), kEnglish.end()) << text;
    }
    // Eight entries giving exactly the ids 0 to 7 also proves that no id occurs twice.
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Looks a reminder up by id, so the order in the file does not matter. The first 16 characters
    // end at the minutes, as in 2024-05-01T10:20, which leaves the seconds out of the comparison.
    // An id that is not found gives an empty string and fails the check.
    auto dueOf = [&](int id) {
      for (auto& r : list)
        if (r["id"] == id) return r["due"].get<std::string>().substr(0, 16);
      return std::string();
    };
    EXPECT_EQ(dueOf(0), c.firstDue);
    EXPECT_EQ(dueOf(1), c.secondDue);
    // The clock is shared by the whole process, so the fixed time must not reach the next case.
    tk::Clock::Reset();
  }
}

TEST(RemindersScene, NoRemindersWhileAnInterstitialRunsThenTheyAreScheduled) {
  tktest::MainSceneGame game("reminders-ad");
  ASSERT_TRUE(game.error.empty()) << game.error;
  // The second Retry brings up the interstitial, and a pause during it must schedule nothing. The
  // 2.2 s wait gets past the 2 s in which CloseAd refuses to close an interstitial; the two frames
  // after it let the close be handled before the second pause, which must then schedule all eight.
  const std::string script =
      "pref-set-int TotalUnlockedLevel_Block 4\ncall @Controller PlayChallenge 1 Block\nwait 2\n"
      "call @GameController Retry\nwait 1\ncall @GameController Retry\nframes 2\n"
      "expect call @LocalAdsController IsShowingInterstitial == true\n"
      "call @LocalNotificationManager OnApplicationPause true\n"
      "expect call @LocalNotificationManager ScheduledCount == 0\n"
      "wait 2.2\ncall @LocalAdsController CloseAd\nframes 2\n"
      "call @LocalNotificationManager OnApplicationPause true\n"
      "expect call @LocalNotificationManager ScheduledCount == 8\n";
  EXPECT_EQ(game.Run(script, "ad"), 0) << game.Log();
}

TEST(RemindersScene, ADueReminderIsShownAtTheStartAndADamagedScheduleIsReadAsEmpty) {
  {
    tktest::MainSceneGame game("reminders-due");
    ASSERT_TRUE(game.error.empty()) << game.error;
    tk::Clock::Set({2024, 5, 3, 12, 0, 0});
    // The file goes in before the first Run, and the temporary stream closes at the end of the
    // statement, so the text is on disk by then. With the clock at noon on 3 May, reminder 0 is
    // two days overdue and reminder 1 is still to come, which is why one stays scheduled.
    std::ofstream(game.rt.data() / LocalNotificationManager::kFileName)
        << R"({"reminders": [{"id": 0, "index": 0, "due": "2024-05-01T10:20:00", "title": "Tollkeep", "text": "Come back!"},
                             {"id": 1, "index": 1, "due": "2024-05-04T10:20:00", "title": "Tollkeep", "text": "Later"}]})";
    EXPECT_EQ(game.Run("wait 3\nexpect call @MessagePanel IsShowing == true\n"
                       "expect call @LocalNotificationManager ScheduledCount == 1\n", "due"), 0)
        << game.Log();
    const auto& shown = tk::AppInfo::DesktopNotifications();  // headless: tried, then the notice
    // Comparing the whole list also proves that the later reminder was not shown.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.end()), std::vector<std::string>{"Tollkeep: Come back!"});
    tk::Clock::Reset();
  }
  {
    tktest::MainSceneGame game("reminders-damaged");
    ASSERT_TRUE(game.error.empty()) << game.error;
    // This parses as JSON but has a string where the id should be a number, so it tests the
    // reading of entries rather than the parser. The next pause must still write a full schedule
    // over it.
    std::ofstream(game.rt.data() / LocalNotificationManager::kFileName) << R"({"reminders": [{"id": "zero"}]})";
    EXPECT_EQ(game.Run("wait 3\nexpect call @LocalNotificationManager ScheduledCount == 0\n"
                       "call @LocalNotificationManager OnApplicationPause true\n"
                       "expect call @LocalNotificationManager ScheduledCount == 8\n", "damaged"), 0)
        << game.Log();
  }
}
