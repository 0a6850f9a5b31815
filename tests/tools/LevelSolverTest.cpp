// The level solver on small fixture levels (tests/fixtures/solver) played through the real main
// scene, and the fairness gates on what it finds:
//   Block 1  the right room is empty: the left pin wins before the right one is pulled
//   Block 2  Block level 2 with a latch across the left pin: the left pin jams until the latch is out
//   Block 3  the enemies are walled in: the one pull strands the heroes
//   Block 4  no pins at all: nothing to choose
//   Dungeon 1  Dungeon level 3: the Bridge's one stay, used up early, leaves the heroes nowhere to go
//   Block 51   the game's own first merge board (4 x 4, six hero cells, the boss 35, a hero 10)
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "tests/platform/runtime/RunHelpers.h"
#include "tools/LevelGates.h"
#include "tools/LevelSolver.h"

namespace fs = std::filesystem;
using tktools::Ending;
using tktools::SolveResult;

namespace {

std::vector<std::string> Labels(const std::vector<tktools::Move>& moves) {
  std::vector<std::string> out;
  for (const auto& m : moves) out.push_back(m.label);
  return out;
}

struct Run {
  int status = -1;
  std::string out;
};
Run RunCommand(const std::string& command) {
  Run r;
  FILE* p = popen(("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " + command).c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// The game's assets (links) with the fixture levels and proofs in place of the shipped ones; each
// fixture level solved once for the suite.
class SolverFixtures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    saved_ = tk::Assets::Root();
    assets_ = tktest::FreshFolder("solver-assets");
    const fs::path fixtures = fs::path(TK_FIXTURES) / "solver";
    for (const auto& entry : fs::directory_iterator(saved_)) {
      const auto name = entry.path().filename();
      if (name != "levels" && name != "proofs") fs::create_directory_symlink(fs::absolute(entry.path()), assets_ / name);
    }
    fs::create_directory_symlink(fixtures / "levels", assets_ / "levels");
    fs::create_directory_symlink(fixtures / "proofs", assets_ / "proofs");
    data_ = tktest::FreshFolder("solver-data");
    auto solver = std::make_unique<tktools::LevelSolver>(assets_.string(), data_.string());
    ASSERT_TRUE(solver->error().empty()) << solver->error();
    for (const char* level : {"Block/Level 1", "Block/Level 2", "Block/Level 3", "Dungeon/Level 1", "Block/Level 51"})
      results_[level] = solver->Solve(level, {});
    solver_ = std::move(solver);
  }
  static void TearDownTestSuite() {
    solver_.reset();
    tk::Assets::SetRoot(saved_);
    fs::remove_all(assets_);
    fs::remove_all(data_);
  }
  static const SolveResult& Result(const std::string& level) { return results_.at(level); }

  static inline fs::path saved_, assets_, data_;
  static inline std::unique_ptr<tktools::LevelSolver> solver_;
  static inline std::map<std::string, SolveResult> results_;
};

TEST_F(SolverFixtures, FindsTheWinningLosingAndStrandingOrders) {
  struct Case {
    const char* level;
    long sequences, wins, losses, stuck;
    std::vector<std::string> shortestWin;
  };
  const std::vector<Case> cases = {
      // PinLeft wins at once; PinRight first opens the empty room, then PinLeft wins.
      {"Block/Level 1", 2, 2, 0, 0, {"PinLeft"}},
      // PinRight loses (5 against 7), also after the latch; the jammed PinLeft is no move.
      {"Block/Level 2", 3, 1, 2, 0, {"Latch", "PinLeft", "PinRight"}},
      {"Block/Level 3", 1, 0, 0, 1, {}},
      // The Bridge first: nowhere left to go after Small (a loss now), or 4 against 6 on Top.
      {"Dungeon/Level 1", 3, 1, 2, 0, {"Platforms/Small", "Platforms/Bridge", "Platforms/Top"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const SolveResult& r = Result(c.level);
    ASSERT_TRUE(r.Solved()) << r.error;
    EXPECT_EQ(r.Root().sequences, c.sequences);
    EXPECT_EQ(r.Root().wins, c.wins);
    EXPECT_EQ(r.Root().losses, c.losses);
    EXPECT_EQ(r.Root().stuck, c.stuck);
    EXPECT_EQ(Labels(r.ShortestWin()), c.shortestWin);
  }
}

TEST_F(SolverFixtures, EveryMergeChainFromTheStartCellIsDraggedOnce) {
  const SolveResult& r = Result("Block/Level 51");
  ASSERT_TRUE(r.Solved()) << r.error;
  EXPECT_EQ(r.kind, "merge");
  // From the start cell 3 the hero cells 2, 6, 7, 10, 11 and 15 allow 10 chains of two cells or
  // more; four cells (40) or more beat the boss's 35, three (30) lose.
  EXPECT_EQ(r.Root().sequences, 10);
  EXPECT_EQ(r.Root().wins, 5);
  EXPECT_EQ(r.Root().losses, 5);
  for (size_t i = 0; i < r.Root().moves.size(); ++i) {
    const auto& m = r.Root().moves[i];
    SCOPED_TRACE(m.label);
    ASSERT_GE(r.Root().next[i], 0);
    EXPECT_EQ(r.nodes[r.Root().next[i]].ending, m.points.size() >= 4 ? Ending::Won : Ending::Lost);
  }
  // A drag is followed along its cells: the same ends through other cells are another chain.
  std::ifstream in(fs::path(TK_SOURCE_ASSETS) / "proofs" / "Block" / "Level 51.txt");
  std::stringstream text;
  text << in.rdbuf();
  const std::string proof = text.str();
  std::string why;
  EXPECT_EQ(r.Follow(tktools::ScriptInputs(proof), why), Ending::Won) << why;
  const std::string shortChain = "down -1.2 -2.85\nmove -1.2 -2.05\nmove -0.4 -2.05\nup -0.4 -2.05\n";
  EXPECT_EQ(r.Follow(tktools::ScriptInputs(shortChain), why), Ending::Lost) << why;
  EXPECT_TRUE(tktools::CheckGates(r, proof).empty()) << Joined(tktools::CheckGates(r, proof));
}

TEST_F(SolverFixtures, AJammedPinIsTriedAndChangesNothing) {
  const SolveResult& r = Result("Block/Level 2");
  ASSERT_TRUE(r.Solved()) << r.error;
  const auto& root = r.Root();
  ASSERT_EQ(Labels(root.moves), (std::vector<std::string>{"PinLeft", "Latch", "PinRight"}));
  EXPECT_EQ(root.next[0], -1);  // jammed on the latch
  // After the latch the same pin gets out.
  const auto& afterLatch = r.nodes[root.next[1]];
  ASSERT_EQ(afterLatch.moves.front().label, "PinLeft");
  EXPECT_GE(afterLatch.next.front(), 0);
}

TEST_F(SolverFixtures, FollowsAScriptsTapsThroughTheSearch) {
  struct Case {
    const char* level;
    const char* script;
    Ending ending;
  };
  const std::vector<Case> cases = {
      {"Block/Level 1", "tap -1.15 0.492\n", Ending::Won},  // the right pin never pulled
      {"Block/Level 2", "tap -1 0.492\ntap 1.15 0.492\n", Ending::Lost},  // a jam, then the strong room
      {"Dungeon/Level 1", "tap 1.4 -0.4\ntap -1.6 -0.6\n", Ending::Lost},
      {"Dungeon/Level 1", "tap -1.6 -0.6\ntap 1.4 -0.4\ntap 0 1.8\n", Ending::Won},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string why;
    EXPECT_EQ(Result(c.level).Follow(tktools::ScriptInputs(c.script), why), c.ending) << why;
  }
}

TEST_F(SolverFixtures, GatesRejectEachUnfairLevel) {
  struct Case {
    const char* level;
    std::string proof;  // empty: the fixture's own
    std::vector<std::string> problems;  // a phrase of each problem, in order
  };
  const std::vector<Case> cases = {
      {"Block/Level 2", "", {}},
      {"Dungeon/Level 1", "", {}},
      {"Block/Level 2", "tap 1.15 0.492\n", {"the proof is not a winning sequence: it ends lost"}},
      {"Block/Level 3", "", {"no sequence wins", "1 sequences end stuck"}},
      // Block 1 is a free win by name, so only the missing loss is flagged.
      {"Block/Level 1", "", {"offers a choice but no sequence loses"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level + (" " + c.proof));
    const SolveResult& r = Result(c.level);
    const auto problems = tktools::CheckGates(r, c.proof.empty() ? tktools::ProofOf(c.level) : c.proof);
    ASSERT_EQ(problems.size(), c.problems.size()) << Joined(problems);
    for (size_t i = 0; i < problems.size(); ++i) EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
  }
}

TEST_F(SolverFixtures, TooManyWinsIsNoPuzzleUnlessAllowed) {
  // Block 1 solved as if it were another level: both of its sequences win.
  SolveResult r = Result("Block/Level 1");
  r.level = "Block/Level 9";
  const auto problems = tktools::CheckGates(r, "");
  ASSERT_EQ(problems.size(), 2u) << Joined(problems);
  EXPECT_NE(problems[1].find("2 of 2 sequences win and a player choosing at random wins 100% of the time"),
            std::string::npos) << problems[1];
}

TEST_F(SolverFixtures, LimitsAndLevelsWithoutChoicesAreNamed) {
  struct Case {
    const char* level;
    tktools::SolveLimits limits;
    const char* error;
  };
  tktools::SolveLimits oneSequence, noTime;
  oneSequence.maxSequences = 1;
  noTime.maxSeconds = 0;
  const std::vector<Case> cases = {
      {"Block/Level 9", {}, "cannot be loaded: no file levels/Block/Level 9.json"},
      {"Block/Level 4", {}, "no choices"},
      {"Block/Level 2", oneSequence, "more than 1 sequences (the sequence cap)"},
      {"Block/Level 2", noTime, "(the time cap)"},
      {"Tower/Level 1", {}, "unknown mode Tower"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const SolveResult r = solver_->Solve(c.level, c.limits);
    EXPECT_FALSE(r.Solved());
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}

TEST_F(SolverFixtures, TheToolReportsEveryLevelAndFailsOnABadOne) {
  const fs::path json = data_ / "solve.json";
  // Unloadable, no choices and over the sequence cap (Block 2 has 3): each named, and the one
  // level within its caps still solved.
  auto run = RunCommand(std::string("'") + TK_SOLVE_BINARY + "' --quiet -j 2 --max-sequences 2 --assets '" +
                        assets_.string() + "' --json '" + json.string() +
                        "' 'Block/Level 9' 'Block/Level 4' 'Block/Level 2' 'Block/Level 1' 2>&1");
  EXPECT_EQ(run.status, 2) << run.out;
  for (const char* message : {"Block/Level 9: cannot be loaded: no file levels/Block/Level 9.json",
                              "Block/Level 4: no choices", "Block/Level 2: more than 2 sequences (the sequence cap)"})
    EXPECT_NE(run.out.find(message), std::string::npos) << message << "\n" << run.out;
  std::ifstream in(json);
  const auto report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(report.is_object()) << run.out;
  ASSERT_EQ(report["levels"].size(), 4u);
  EXPECT_EQ(report["levels"][3]["level"], "Block/Level 1");
  EXPECT_EQ(report["levels"][3]["wins"], 2);
  EXPECT_EQ(report["levels"][3]["shortestWinMoves"], nlohmann::json::array({"PinLeft"}));
  // The time cap, as a flag.
  run = RunCommand(std::string("'") + TK_SOLVE_BINARY + "' --quiet --max-seconds 0 --assets '" + assets_.string() +
                   "' 'Block/Level 2' 2>&1");
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_NE(run.out.find("Block/Level 2: the search took more than 0 s (the time cap)"), std::string::npos) << run.out;
}

TEST(LevelGenerator, WritesOnlyGatedCandidatesToTheFolderGiven) {
  EXPECT_EQ(RunCommand(std::string("'") + TK_GENERATE_BINARY + "' 2>&1").status, 2);  // no --out: nothing written
  const fs::path out = tktest::FreshFolder("generated");
  // Two candidates from Block level 2 and 3's rooms, any difficulty.
  auto run = RunCommand(std::string("'") + TK_GENERATE_BINARY + "' --kind pin --count 2 --band 0 10 --seed 3 --out '" +
                        out.string() + "' 2>/dev/null");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("of 2 candidates kept"), std::string::npos) << run.out;
  int levels = 0;
  for (const auto& e : fs::directory_iterator(out)) {
    if (e.path().extension() != ".json") continue;
    ++levels;
    fs::path proof = e.path();
    proof.replace_extension(".txt");
    ASSERT_TRUE(fs::exists(proof)) << proof;
    std::ifstream in(proof);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("call @Controller PlayChallenge"), std::string::npos);
    EXPECT_FALSE(tktools::ScriptInputs(text.str()).empty()) << text.str();
  }
  // Each kept candidate is named in the table as kept.
  size_t kept = 0;
  for (size_t at = run.out.find("  kept"); at != std::string::npos; at = run.out.find("  kept", at + 1)) ++kept;
  EXPECT_EQ(size_t(levels), kept) << run.out;
  fs::remove_all(out);
}

}  // namespace
