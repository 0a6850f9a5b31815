// tollkeep_solve: plays every sequence of choices of the shipped levels (or of the levels named)
// and prints, per level, how many sequences win, lose and end stuck, the shortest win, the
// difficulty and the gates it fails. Each level is solved in a process of its own, -j at a time.
// Exit status: 0 every level solved and passing its gates (gates only with --gates), 1 a gate
// failed, 2 a level could not be solved (unloadable, no choices, a cap exceeded) or bad flags.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "mechanics/merge/LevelMergeScripableObject.h"
#include "platform/core/Assets.h"
#include "tools/LevelGates.h"
#include "tools/LevelSolver.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const char* kUsage =
    "usage: tollkeep_solve [--assets DIR] [-j N] [--max-sequences N] [--max-seconds S] [--json FILE]\n"
    "                      [--gates] [--quiet] [--trace] [--fresh] [MODE | MODE/Level N ...]\n"
    "  a MODE alone: its shipped level files; nothing: those of Block and Dungeon\n";

// The levels a mode ships, as the catalogue counts them: from 1 up to the first number with
// neither a level file nor (Block) a merge record.
std::vector<std::string> ShippedLevels(const std::vector<std::string>& modes) {
  std::vector<std::string> out;
  LevelMergeScripableObject merges;
  merges.Load();
  for (const std::string& mode : modes)
    for (int n = 1;; ++n) {
      const bool file = bool(tk::Assets::Find(std::string("levels/") + mode + "/Level " + std::to_string(n) + ".json"));
      if (!file && !(mode == "Block" && merges.GetData(n))) break;
      out.push_back(mode + "/Level " + std::to_string(n));
    }
  return out;
}

json ToJson(const tktools::SolveResult& r, bool gates) {
  json j = {{"level", r.level}, {"kind", r.kind}};
  if (!r.Solved()) {
    j["error"] = r.error;
    return j;
  }
  const auto& root = r.Root();
  json win = json::array();
  std::string proof;
  for (const auto& m : r.ShortestWin()) {
    win.push_back(m.label);
    proof += m.Script();
  }
  auto d = r.Difficulty();
  j.update({{"sequences", root.sequences},
            {"wins", root.wins},
            {"losses", root.losses},
            {"stuck", root.stuck},
            {"shortestWin", root.shortestWin},
            {"shortestWinMoves", win},
            {"shortestWinScript", proof},
            {"winChance", std::round(root.winChance * 1000) / 1000},
            {"difficulty", d ? json(std::round(*d * 100) / 100) : json(nullptr)},
            {"decisiveDepth", r.DecisiveDepth()},
            {"firstMoves", root.moves.size()},
            {"states", r.nodes.size()},
            {"plays", r.plays},
            {"gameSeconds", std::round(r.gameSeconds * 10) / 10},
            {"wallSeconds", std::round(r.wallSeconds * 100) / 100},
            {"speed", r.wallSeconds > 0 ? std::round(r.gameSeconds / r.wallSeconds) : 0},
            {"simulationSpeed", r.frameSeconds > 0 ? std::round(r.gameSeconds / r.frameSeconds) : 0}});
  if (gates) j["gates"] = tktools::CheckGates(r, tktools::ProofOf(r.level));
  return j;
}

// Solves one level in this process (a child) and writes its JSON to `out`.
int SolveOne(const std::string& level, const tktools::SolveLimits& limits, bool gates, const fs::path& out) {
  const fs::path data = fs::temp_directory_path() / ("tollkeep-solve-" + std::to_string(getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  json j;
  {
    tktools::LevelSolver solver("", data.string());
    j = ToJson(solver.Solve(level, limits), gates);
  }
  fs::remove_all(data);
  std::ofstream(out) << j.dump();
  return 0;
}

std::string Cell(const json& j, const char* key) {
  if (!j.contains(key) || j[key].is_null()) return "-";
  return j[key].dump();
}

}  // namespace

int main(int argc, char** argv) {
  tktools::SolveLimits limits;
  int jobs = 2;
  std::string jsonFile;
  bool gates = false, quiet = false;
  std::vector<std::string> levels;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--assets" && hasValue) tk::Assets::SetRoot(argv[++i]);
    else if (a == "-j" && hasValue) jobs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--max-sequences" && hasValue) limits.maxSequences = std::atol(argv[++i]);
    else if (a == "--max-seconds" && hasValue) limits.maxSeconds = std::atof(argv[++i]);
    else if (a == "--json" && hasValue) jsonFile = argv[++i];
    else if (a == "--gates") gates = true;
    else if (a == "--quiet") quiet = true;
    else if (a == "--trace") limits.trace = true;
    else if (a == "--fresh") limits.freshGame = true;
    else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "tollkeep_solve: unknown flag %s\n%s", a.c_str(), kUsage);
      return 2;
    } else if (a.find('/') == std::string::npos) {
      for (const auto& l : ShippedLevels({a})) levels.push_back(l);  // a mode: its shipped levels
    } else {
      levels.push_back(a);
    }
  }
  if (levels.empty()) levels = ShippedLevels({"Block", "Dungeon"});
  const auto started = std::chrono::steady_clock::now();
  const fs::path scratch = fs::temp_directory_path() / ("tollkeep-solve-out-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  std::fflush(nullptr);

  // Each level in a child process, `jobs` at a time.
  std::map<pid_t, size_t> running;
  std::vector<json> results(levels.size());
  auto outFile = [&](size_t i) { return scratch / (std::to_string(i) + ".json"); };
  auto reap = [&] {
    int status = 0;
    const pid_t pid = wait(&status);
    if (pid <= 0) return;
    const size_t i = running[pid];
    running.erase(pid);
    std::ifstream in(outFile(i));
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object())
      j = {{"level", levels[i]}, {"error", "the solving process ended without a result (status " + std::to_string(status) + ")"}};
    results[i] = j;
    if (!quiet) std::fprintf(stderr, "%s: %s\n", levels[i].c_str(), j.contains("error") ? "error" : "solved");
  };
  for (size_t i = 0; i < levels.size(); ++i) {
    while (int(running.size()) >= jobs) reap();
    const pid_t pid = fork();
    if (pid == 0) _exit(SolveOne(levels[i], limits, gates, outFile(i)));
    if (pid < 0) {
      results[i] = {{"level", levels[i]}, {"error", "could not start a process"}};
      continue;
    }
    running[pid] = i;
  }
  while (!running.empty()) reap();
  fs::remove_all(scratch);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // The table, then the errors and gate failures.
  int status = 0;
  std::printf("%-18s %-7s %9s %7s %7s %6s %5s %6s %5s %7s\n", "level", "kind", "sequences", "wins", "losses", "stuck",
              "short", "diff", "depth", "speed");
  for (const json& j : results) {
    std::printf("%-18s %-7s %9s %7s %7s %6s %5s %6s %5s %7s\n", j.value("level", "").c_str(),
                j.value("kind", "").c_str(), Cell(j, "sequences").c_str(), Cell(j, "wins").c_str(),
                Cell(j, "losses").c_str(), Cell(j, "stuck").c_str(), Cell(j, "shortestWin").c_str(),
                Cell(j, "difficulty").c_str(), Cell(j, "decisiveDepth").c_str(), Cell(j, "speed").c_str());
  }
  for (const json& j : results) {
    if (j.contains("error")) {
      std::fprintf(stderr, "%s: %s\n", j.value("level", "").c_str(), j["error"].get<std::string>().c_str());
      status = 2;
    }
    if (j.contains("gates"))
      for (const auto& g : j["gates"]) {
        std::fprintf(stderr, "%s: gate: %s\n", j.value("level", "").c_str(), g.get<std::string>().c_str());
        if (status == 0) status = 1;
      }
  }
  std::printf("%zu levels in %.1f s with %d processes\n", levels.size(), seconds, jobs);
  if (!jsonFile.empty()) {
    std::ofstream out(jsonFile);
    out << json({{"levels", results}, {"seconds", std::round(seconds * 10) / 10}, {"processes", jobs}}).dump(1) << "\n";
    if (!out) {
      std::fprintf(stderr, "tollkeep_solve: cannot write %s\n", jsonFile.c_str());
      return 2;
    }
  }
  return status;
}
