// The automation language end to end: a fixture script using every command against a fixture
// scene in the real runtime, and the exit statuses of the game binary.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/automation/ScriptRunner.h"
#include "platform/core/Assets.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"
#include "tests/platform/runtime/RunHelpers.h"

namespace {
class Clicker : public tk::Component {
  TK_COMPONENT(Clicker, tk::Component)
 public:
  int downs = 0, clicks = 0, backs = 0, bumps = 0, counted = 0;
  void OnPointerDown(const tk::PointerEvent&) override { ++downs; }
  void OnPointerClick(const tk::PointerEvent&) override { ++clicks; }
  void Update() override {
    if (tk::Input::BackPressed()) ++backs;
  }
  void Bump(int n) { bumps += n; }
  // Never finishes by itself. It adds one after every 0.2 seconds of waiting, so the fixture's
  // wait for counted >= 3 needs about 0.6 seconds of its limit of 5.
  tk::Sequence DoCount() {
    for (;;) {
      co_await tk::Wait(0.2f);
      ++counted;
    }
  }
  void StartCount() { StartSequence(DoCount()); }
};
// Scripts reach the component only through the names given here, so renaming a field or an
// operation also means changing the fixture script and the expected output below.
TK_REGISTER_COMPONENT(Clicker) {
  t.Field("downs", &Clicker::downs).Field("clicks", &Clicker::clicks).Field("backs", &Clicker::backs);
  t.Field("bumps", &Clicker::bumps).Field("counted", &Clicker::counted);
  // Marks counted as runtime state: a dump lists it under "runtime" and a get of it carries
  // "runtime":true, both checked below.
  t.Runtime({"counted"});
  t.Op("Bump", &Clicker::Bump).Op("StartCount", &Clicker::StartCount);
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(Automation, FixtureScriptUsesEveryCommand) {
  tktest::HeadlessRun rt("auto", TK_FIXTURES "/automation/assets");
  ASSERT_TRUE(rt) << rt.error();
  auto scene = tk::SceneLoader::Load("scenes/Fixture");
  ASSERT_TRUE(scene) << scene.error().ToString();
  rt->scene().Adopt(std::move(*scene));

  std::string script = ReadAll(TK_FIXTURES "/automation/every-command.txt");
  const std::string shot = (rt.data() / "shot.png").string();
  // The script must contain the word SHOT: without it find returns npos and replace throws. Only
  // the first occurrence is filled in.
  script.replace(script.find("SHOT"), 4, shot);
  std::ostringstream out, err;
  tk::ScriptRunner runner(*rt, out, err);
  EXPECT_EQ(runner.Run(script, "every-command.txt"), 0) << err.str() << out.str();
  const std::string o1 = out.str();
  // An operation that returns nothing, such as Bump, is reported with the value null.
  EXPECT_NE(o1.find(R"({"call":"call /Fixture/Target Bump 3","value":null})"), std::string::npos) << o1;
  EXPECT_NE(o1.find(R"({"pref-int":"Coin","value":30})"), std::string::npos) << o1;
  EXPECT_NE(o1.find(R"({"pref-str":"Language","value":"kr"})"), std::string::npos) << o1;
  EXPECT_NE(o1.find(R"({"expect":"expect pref-int Missing == null","value":null,"ok":true})"), std::string::npos) << o1;
  EXPECT_NE(o1.find(R"("until":"until get /Fixture/Target counted >= 3 5")"), std::string::npos) << o1;
  EXPECT_NE(o1.find(R"({"dump":"/Fixture/Target","value":{"components":[)"), std::string::npos) << o1;
  EXPECT_NE(o1.find(R"("runtime":["counted"])"), std::string::npos) << "the dump lists runtime fields\n" << o1;
  EXPECT_NE(o1.find(R"({"get":"get /Fixture/Target counted","value":)"), std::string::npos) << o1;
  EXPECT_NE(o1.find(R"(,"runtime":true})"), std::string::npos) << "a runtime field is read as such\n" << o1;
  const size_t position = o1.find(R"({"get":"get /Fixture/Target position")");
  ASSERT_NE(position, std::string::npos) << o1;
  // Cuts out the one output line of this reading, because other lines of the same output do
  // contain "runtime" and would spoil a search of the whole text.
  const std::string positionLine = o1.substr(position, o1.find('\n', position) - position);
  EXPECT_EQ(positionLine.find("runtime"), std::string::npos) << "an object's own value is not runtime: " << positionLine;
  EXPECT_NE(o1.find(R"({"echo":"done","value":null})"), std::string::npos) << o1;
  EXPECT_TRUE(std::filesystem::exists(shot));
  auto* target = rt->scene().Find("/Fixture/Target")->GetComponent<Clicker>();
  EXPECT_EQ(target->downs, 1);
  EXPECT_EQ(target->clicks, 1) << "tap on the collider is a click; down/up apart are not";
  EXPECT_EQ(target->backs, 1);
}

// Status 1 means that a well-formed check did not hold, status 2 that the line itself could not be
// carried out. All cases share one runtime and scene, but each gets its own runner and streams, so
// an error text cannot leak into the next case.
TEST(Automation, ReadingsAndChecksFailCleanly) {
  tktest::HeadlessRun rt("auto2", TK_FIXTURES "/automation/assets");
  ASSERT_TRUE(rt) << rt.error();
  rt->scene().Adopt(std::move(*tk::SceneLoader::Load("scenes/Fixture")));
  struct Case { const char* line; int status; const char* err; };
  // No case sends pointer input, so downs stays 0: the expect fails at once and the until gives up
  // after its limit of 0.1.
  const Case cases[] = {
      {"expect get /Fixture/Target downs == 1", 1, "check failed"},
      {"until get /Fixture/Target downs == 1 0.1", 1, "timed out"},
      {"get /Nowhere name", 2, "no object at /Nowhere"},
      {"call @Clicker Bump", 2, "takes 1 argument"},
      {"call @Clicker Bump many", 2, "expected an integer"},
      {"call @Clicker Fly", 2, "no operation Fly"},
      {"expect get @Clicker downs ~ 1", 2, "takes a reading command"},
      {"expect get @Clicker downs == bare", 2, "not a JSON value"},
      {"frames -1", 2, ">= 0"},
      {"tap 1", 2, "takes X Y"},
      {"tap-ui /Fixture/Target", 2, "not a UI element"},
      {"say \"unclosed", 2, "unclosed quote"},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    tk::ScriptRunner runner(*rt, out, err);
    // The leading frames line puts the tested line second, so the "case:2: " prefix proves that
    // the runner counts lines from 1 and uses the script name it was given.
    EXPECT_EQ(runner.Run(std::string("frames 1\n") + c.line + "\n", "case"), c.status) << c.line;
    EXPECT_NE(err.str().find("case:2: "), std::string::npos) << c.line << " -> " << err.str();
    EXPECT_NE(err.str().find(c.err), std::string::npos) << c.line << " -> " << err.str();
  }
}

// Each RunGame call starts a new process, and the calls using the common options share one data
// folder, so anything one run saves is there for the next. RunGame merges standard error into the
// collected text, which is why error messages are looked for in out.
TEST(Automation, GameBinaryExitStatuses) {
  auto data = tktest::FreshFolder("bin");
  // RunGame passes its arguments through a shell, so paths and level names with spaces need the
  // single quotes.
  const std::string common = "--headless --data-dir '" + data.string() + "' ";
  auto ok = tktest::RunGame(common + "--frames 2");
  EXPECT_EQ(ok.status, 0) << ok.out;
  auto failing = tktest::RunGame(common + "--script '" TK_FIXTURES "/automation/failing.txt'");
  EXPECT_EQ(failing.status, 1) << failing.out;
  // Coin has never been saved in this folder, so it reads as null rather than 0 and the comparison
  // with 5 fails.
  EXPECT_NE(failing.out.find(R"({"expect":"expect pref-int Coin == 5","value":null,"ok":false})"), std::string::npos) << failing.out;
  // A failed check ends the script, so the echo after it must leave no trace.
  EXPECT_EQ(failing.out.find("never printed"), std::string::npos);
  auto bad = tktest::RunGame(common + "--script '" TK_FIXTURES "/automation/bad-line.txt'");
  EXPECT_EQ(bad.status, 2) << bad.out;
  EXPECT_NE(bad.out.find("bad-line.txt:3: unknown command \"jump\""), std::string::npos) << bad.out;
  // Bytes that are not UTF-8 are a script error of their line (the line before, with an é, runs).
  auto notText = tktest::RunGame(common + "--script '" TK_FIXTURES "/automation/not-utf8.txt'");
  EXPECT_EQ(notText.status, 2) << notText.out;
  EXPECT_NE(notText.out.find(R"({"echo":"café","value":null})"), std::string::npos) << notText.out;
  EXPECT_NE(notText.out.find("not-utf8.txt:3: not UTF-8 text (byte 6 of the line)"), std::string::npos) << notText.out;
  auto play = tktest::RunGame(common + "--play 'Block/Level 1' --script '" TK_FIXTURES "/automation/play-level.txt'");
  EXPECT_EQ(play.status, 0) << play.out;
  // An unknown level in a known group and an unknown group are both refused with status 2, the
  // same as a bad script line.
  EXPECT_EQ(tktest::RunGame(common + "--play 'Block/Level 999' --frames 1").status, 2);
  EXPECT_EQ(tktest::RunGame(common + "--play 'Nowhere 3' --frames 1").status, 2);
  // The misspelled option is refused by name, so this run needs no data folder.
  auto flag = tktest::RunGame("--sise 10x10");
  EXPECT_EQ(flag.status, 2);
  EXPECT_NE(flag.out.find("unknown option --sise"), std::string::npos);
  // A data folder that cannot be written: the game says so and does not start.
  std::ofstream(data / "file") << "x";
  // The parent of this path is a regular file, so the folder cannot be created whatever rights the
  // user has; removing write permission would not stop a test run as root.
  auto ro = tktest::RunGame("--headless --frames 1 --data-dir '" + (data / "file" / "sub").string() + "'");
  EXPECT_EQ(ro.status, 2) << ro.out;
  EXPECT_NE(ro.out.find("cannot start"), std::string::npos) << ro.out;
  // The checks in this test are all EXPECT, so a failure does not return early and the folder is
  // still removed.
  std::filesystem::remove_all(data);
}
