// The random-input soak: its duration flag, the faults it stops on (dead screen, slow frame) and
// what it lets pass (a short blank, a long frame under the loader, the player quitting), and that its inputs reach the buttons
// and colliders of a fixture scene the same way every time for one seed.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/AppInfo.h"
#include "platform/automation/Soak.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeBuilder.h"
#include "tests/platform/runtime/RunHelpers.h"

namespace {

// Drives a fake real-time clock from inside the frame: 1 ms a frame, plus `lagAt`'s extra lag.
double fakeNow = 0;
class FrameLag : public tk::Component {
  TK_COMPONENT(FrameLag, tk::Component)
 public:
  int frame = 0, lagAt = -1;
  double lag = 0;
  // The counter goes up before the comparison, so frames count from 1 and the default lagAt of -1
  // never matches. With a lag of 1.5, frame 50 moves the clock by 1.501 s.
  void Update() override { fakeNow += 0.001 + (++frame == lagAt ? lag : 0); }
};
TK_REGISTER_COMPONENT(FrameLag) {}

// Reads the value through the registered field, so the component's class need not be known here.
// The path and the field must exist, as both lookups are used without a check; -1 means the object
// has no component of that type.
int FieldInt(tk::Scene& scene, const std::string& path, const char* type, const char* field) {
  for (auto& c : scene.Find(path)->components())
    if (c->Type().name == type) return c->Type().FindField(field)->get(*c, tk::SaveContext{}).get<int>();
  return -1;
}

}  // namespace

TEST(Soak, DurationIsFramesOrRealTime) {
  struct Case { const char* text; long frames; double seconds; };
  // One of the two limits is set and the other stays 0. Minutes become seconds: 1.5m is 1.5 * 60 =
  // 90.
  const Case good[] = {{"600", 600, 0}, {"90s", 0, 90}, {"1.5m", 0, 90}, {"2m", 0, 120}};
  for (const auto& c : good) {
    std::string error;
    auto o = tk::SoakOptions::WithDuration({}, c.text, error);
    ASSERT_TRUE(o) << c.text << ": " << error;
    EXPECT_EQ(o->frames, c.frames) << c.text;
    EXPECT_DOUBLE_EQ(o->seconds, c.seconds) << c.text;
  }
  // A bare number counts frames and must be whole, so 1.5 is refused although 1.5m passes. Zero is
  // refused with or without a unit, and the error has to quote the text as given, even when it is
  // empty.
  for (const char* bad : {"", "0", "-5", "1.5", "5h", "ten", "0s", "nan"}) {
    std::string error;
    EXPECT_FALSE(tk::SoakOptions::WithDuration({}, bad, error)) << bad;
    EXPECT_NE(error.find(std::string("\"") + bad + "\""), std::string::npos) << error;
  }
}

TEST(Soak, StopsOnADeadScreenOrASlowFrameAndNotOnAShortBlankOrAQuit) {
  struct Case {
    const char* name;
    // The blank begins on the frame after blankFrom: 30 and 150 blank frames 31 to 180.
    int blankFrom, blankFor;  // frames with nothing shown
    int lagAt = -1;           // a frame that takes 1.5 s of real time
    int quitAt = -1;          // the game asks to quit
    int status;
    long stopFrame;
    const char* report;
    const char* screen = "Home";
  };
  // At 60 frames a second, frames 31 to 211 are 181 blank frames, or 3.02 s, the first count above
  // 3 s. The short blanks last 150 frames, or 2.5 s, and stay below that.
  const Case cases[] = {
      {"dead screen", 30, 100000, -1, -1, tk::Soak::kFault, 30 + 181,
       "FAULT at frame 211: dead screen: nothing shown for 3.02 s of game time, since frame 31"},
      {"short blank", 30, 150, -1, -1, tk::Soak::kOk, 600, "no fault found"},
      {"blank at the start", 0, 150, -1, -1, tk::Soak::kOk, 600, "no fault found"},
      {"slow frame", 0, 0, 50, -1, tk::Soak::kFault, 50, "FAULT at frame 50: slow frame: frame 50 took 1.50 s"},
      {"slow frame under the loader", 0, 0, 50, -1, tk::Soak::kFault, 50, "FAULT at frame 50: slow frame", "Loader"},
      {"quit", 0, 0, -1, 40, tk::Soak::kOk, 40, "the game quit"},
  };
  for (const auto& c : cases) {
    tktest::HeadlessRun rt("soak");
    ASSERT_TRUE(rt) << rt.error();
    auto* lag = rt->scene().CreateObject("Lag")->AddComponent<FrameLag>();
    lag->lagAt = c.lagAt;
    lag->lag = 1.5;
    // The clock is a global shared by the cases, so it is set back before the soak first reads it.
    fakeNow = 0;
    int frame = 0;
    // Counts its own calls as frames, so the table's frame numbers hold as long as the soak asks
    // once a frame. The quit is requested from in here too, in the middle of a run.
    auto shown = [&]() -> std::vector<std::string> {
      ++frame;
      if (frame == c.quitAt) tk::AppInfo::RequestQuit();
      if (frame > c.blankFrom && frame <= c.blankFrom + c.blankFor) return {};
      return {c.screen};
    };
    tk::SoakOptions o;
    o.frames = 600;
    std::ostringstream out, err;
    tk::Soak soak(*rt, o, shown, out, err, [] { return fakeNow; });
    EXPECT_EQ(soak.Run(), c.status) << c.name << "\n" << err.str();
    // Clears the quit request so that it cannot end a later run in the same process.
    tk::AppInfo::Reset();
    EXPECT_EQ(soak.frame(), c.stopFrame) << c.name;
    EXPECT_NE(err.str().find(c.report), std::string::npos) << c.name << "\n" << err.str();
    if (c.status == tk::Soak::kFault) {
      // The options leave the seed alone, so the report shows the default, 1.
      EXPECT_NE(err.str().find("soak: seed 1:"), std::string::npos) << err.str();
      EXPECT_NE(err.str().find("last inputs:\nsoak:   frame "), std::string::npos) << err.str();
      EXPECT_NE(out.str().find(R"({"soak":"fault")"), std::string::npos) << out.str();
    }
    // Picks out the dead screen case, where the report must also recall the last screen that was
    // shown.
    if (c.blankFor > 1000) {
      EXPECT_NE(err.str().find("on screen: (nothing) (before that: Home)"), std::string::npos) << err.str();
    }
  }
}

TEST(Soak, InputsReachButtonsAndCollidersAndRepeatForOneSeed) {
  // Returns the three click counts and hands back the input log. ASSERT macros cannot be used in a
  // lambda that returns a value, so a failed start gives an empty vector, which the size check
  // below catches.
  auto run = [](uint64_t seed, std::string& log) {
    tktest::HeadlessRun rt("soak-fixture", TK_FIXTURES "/automation/assets");
    if (!rt) return std::vector<int>{};
    rt->scene().Adopt(std::move(*tk::SceneLoader::Load("scenes/Fixture")));
    tk::SoakOptions o;
    o.seed = seed;
    o.frames = 1000;
    std::ostringstream out, err;
    tk::Soak soak(*rt, o, [] { return std::vector<std::string>{"Fixture"}; }, out, err);
    EXPECT_EQ(soak.Run(), tk::Soak::kOk) << err.str();
    log = out.str();
    // rfind takes the last such line, and erasing from there to the end leaves text that two runs
    // can share.
    log.erase(log.rfind("{\"soak\""));  // the closing line holds real time
    return std::vector<int>{FieldInt(rt->scene(), "/Fixture/Canvas/Play Button", "Clicker", "clicks"),
                            FieldInt(rt->scene(), "/Fixture/Target", "Clicker", "downs"),
                            FieldInt(rt->scene(), "/Fixture/Target", "Clicker", "backs")};
  };
  std::string first, again, other;
  const std::vector<int> counts = run(5, first);
  ASSERT_EQ(counts.size(), 3u);
  EXPECT_GT(counts[0], 3) << "taps aim at the buttons shown\n" << first;
  EXPECT_GT(counts[1], 3) << "taps and swipes aim at colliders\n" << first;
  EXPECT_GT(counts[2], 0) << "back presses\n" << first;
  for (const char* kind : {R"("input":"tap")", R"("input":"swipe")", R"("input":"back")", R"("target":"/Fixture/Target")"})
    EXPECT_NE(first.find(kind), std::string::npos) << kind;
  // The second run builds its own HeadlessRun and scene, so equal counts and an equal log come
  // from the seed and not from state left behind.
  EXPECT_EQ(run(5, again), counts);
  EXPECT_EQ(again, first) << "one seed, one run";
  run(6, other);
  EXPECT_NE(other, first);
}
