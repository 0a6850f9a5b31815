// tollkeep_generate: pin and route level candidates from templates, kept when the solver finds
// them within a difficulty band and passing every gate.
//   tollkeep_generate --out DIR [--count N] [--band MIN MAX] [--seed S] [--kind pin|route|both]
// A template is a shipped level (its rooms or its route); a candidate draws every crowd's number
// from half to twice the template's and, on routes, every platform's stays from 1 to 2. All
// candidates are written first (the catalogue counts the levels when the game starts) into a
// scratch assets folder, then solved in one game. Kept ones go to DIR as <name>.json (the level),
// <name>.txt (its proof: the solver's shortest win) and, for routes, <name>.hint.json (its
// HintList record); a summary line each on standard output. Nothing is written into assets/.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "mechanics/merge/LevelMergeScripableObject.h"
#include "tools/LevelGates.h"
#include "tools/LevelSolver.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Template {
  const char* mode;
  int level;
  const char* kind;
};
const std::vector<Template> kTemplates = {
    {"Block", 2, "pin"},     {"Block", 3, "pin"},     {"Block", 5, "pin"},     {"Block", 10, "pin"},
    {"Block", 14, "pin"},    {"Block", 15, "pin"},    {"Dungeon", 2, "route"}, {"Dungeon", 3, "route"},
    {"Dungeon", 5, "route"}, {"Dungeon", 7, "route"}, {"Dungeon", 14, "route"},
};

struct Candidate {
  std::string name;  // "Block-2-07"
  const Template* from;
  json level;
  int number = 0;  // its level number in the scratch folder
};

// Redraws the numbers of a template's tree in place.
void Draw(json& node, std::mt19937& rng) {
  if (node.contains("components"))
    for (json& c : node["components"]) {
      if (c.value("type", "") == "CharacterGroup" && c.contains("amount")) {
        const int a = c["amount"].get<int>();
        c["amount"] = std::uniform_int_distribution<int>(std::max(1, a / 2), std::max(2, a * 2))(rng);
      }
      if (c.value("type", "") == "Platform" && c.contains("travelCount"))
        c["travelCount"] = std::uniform_int_distribution<int>(1, 2)(rng);
    }
  if (node.contains("children"))
    for (json& ch : node["children"]) Draw(ch, rng);
}

// The proof of a candidate: the setup as the shipped proofs do it, then the moves, each once the
// level takes input again.
std::string Proof(const Candidate& c, const std::vector<tktools::Move>& win) {
  const std::string mode = c.from->mode, n = std::to_string(c.number);
  std::string s = "# generated from " + std::string(mode) + " level " + std::to_string(c.from->level) + "\n";
  if (mode != "Block") s += "pref-set-int TotalUnlockedLevel_Block 13\n";
  s += "pref-set-int TotalUnlockedLevel_" + mode + " " + n + "\ncall @Controller PlayChallenge " + n + " " + mode + "\nwait 2\n";
  const std::string ready = mode == "Block" ? "wait 1\nuntil get @GameController canDrawPin == true 20\n"
                                            : "wait 0.5\nuntil get @PlatformManager canMove == true 20\n";
  if (mode != "Block") s += "until get @PlatformManager canMove == true 10\n";
  for (size_t i = 0; i < win.size(); ++i) {
    if (i > 0) s += ready;
    s += win[i].Script();
  }
  return s + "until get @GameController isLevelDone == true 20\nexpect pref-int TotalUnlockedLevel_" + mode +
         " == " + std::to_string(c.number + 1) + "\n";
}

// A route's hint record: the platforms of the win by id (index among the platforms, file order).
json Hint(const Candidate& c, const std::vector<tktools::Move>& win) {
  std::vector<std::string> platforms;
  for (const json& child : c.level["root"]["children"][0]["children"])
    if (child.value("name", "") == "Platforms")
      for (const json& p : child["children"])
        if (p.value("prefab", "") == "prefabs/platforms/Platform") platforms.push_back(p.value("name", ""));
  json steps = json::array();
  for (const auto& m : win) {
    const std::string name = m.label.substr(m.label.rfind('/') + 1);
    const auto at = std::find(platforms.begin(), platforms.end(), name);
    if (at != platforms.end()) steps.push_back(int(at - platforms.begin()));
  }
  return {{"level", c.number}, {"mode", c.from->mode}, {"steps", steps}};
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, kind = "both";
  int count = 20;
  double lo = 1.0, hi = 3.0;
  unsigned seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--count" && i + 1 < argc) count = std::max(1, std::atoi(argv[++i]));
    else if (a == "--band" && i + 2 < argc) lo = std::atof(argv[++i]), hi = std::atof(argv[++i]);
    else if (a == "--seed" && i + 1 < argc) seed = unsigned(std::atoi(argv[++i]));
    else if (a == "--kind" && i + 1 < argc) kind = argv[++i];
    else {
      std::fprintf(stderr, "usage: tollkeep_generate --out DIR [--count N] [--band MIN MAX] [--seed S] [--kind pin|route|both]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "tollkeep_generate: --out DIR is required (nothing is written into assets/)\n");
    return 2;
  }
  const fs::path real = tk::Assets::Root();
  std::vector<const Template*> templates;
  for (const Template& t : kTemplates)
    if (kind == "both" || kind == t.kind) templates.push_back(&t);
  if (templates.empty()) {
    std::fprintf(stderr, "tollkeep_generate: unknown kind %s\n", kind.c_str());
    return 2;
  }

  // 1. The candidates, in a scratch assets folder: the game's assets (links) with the candidates
  //    as the levels of each mode (Block keeps its level 1, the first tutorial).
  const fs::path scratch = fs::temp_directory_path() / ("tollkeep-generate-" + std::to_string(getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch / "levels/Block");
  fs::create_directories(scratch / "levels/Dungeon");
  for (const auto& e : fs::directory_iterator(real))
    if (e.path().filename() != "levels") fs::create_directory_symlink(fs::absolute(e.path()), scratch / e.path().filename());
  fs::create_symlink(fs::absolute(real / "levels/Block/Level 1.json"), scratch / "levels/Block/Level 1.json");
  std::mt19937 rng(seed);
  std::vector<Candidate> candidates;
  int next[2] = {2, 1};  // the next level number of Block, Dungeon
  // Block numbers with a merge record are the merge boards': candidates go round them.
  LevelMergeScripableObject merges;
  merges.Load();
  for (int i = 0; i < count; ++i) {
    const Template* t = templates[size_t(i) % templates.size()];
    std::ifstream in(real / "levels" / t->mode / ("Level " + std::to_string(t->level) + ".json"));
    Candidate c{"", t, json::parse(in, nullptr, false)};
    if (c.level.is_discarded()) {
      std::fprintf(stderr, "tollkeep_generate: template %s level %d does not parse\n", t->mode, t->level);
      return 2;
    }
    Draw(c.level["root"], rng);
    const bool block = std::string(t->mode) == "Block";
    if (block)
      while (merges.GetData(next[0])) ++next[0];
    c.number = next[block ? 0 : 1]++;
    char name[64];
    std::snprintf(name, sizeof name, "%s-%d-%02d", t->mode, t->level, i + 1);
    c.name = name;
    c.level["root"]["name"] = "Level " + std::to_string(c.number);
    c.level["root"]["comment"] = "generated from " + std::string(t->mode) + " level " + std::to_string(t->level);
    std::ofstream(scratch / "levels" / t->mode / ("Level " + std::to_string(c.number) + ".json")) << c.level.dump(1);
    candidates.push_back(std::move(c));
  }

  // 2. Each solved; kept when within the band and passing the gates with its proof.
  fs::create_directories(out);
  // The game's save folder, beside the scratch assets (inside them "data" is the assets' own).
  const fs::path data = scratch.string() + "-save";
  fs::remove_all(data);
  fs::create_directories(data);
  int kept = 0;
  {
    tktools::LevelSolver solver(scratch.string(), data.string());
    if (!solver.error().empty()) {
      std::fprintf(stderr, "tollkeep_generate: the game did not start: %s\n", solver.error().c_str());
      return 2;
    }
    std::printf("%-16s %-6s %9s %5s %7s %5s %6s %5s  %s\n", "candidate", "kind", "sequences", "wins", "losses", "short",
                "diff", "depth", "verdict");
    for (const Candidate& c : candidates) {
      const std::string level = std::string(c.from->mode) + "/Level " + std::to_string(c.number);
      const tktools::SolveResult r = solver.Solve(level, {});
      std::string verdict;
      const auto d = r.Difficulty();
      std::string proof;
      if (!r.Solved()) verdict = "not solved: " + r.error;
      else if (!d || *d < lo || *d > hi) verdict = "outside the band";
      else {
        proof = Proof(c, r.ShortestWin());
        const auto problems = tktools::CheckGates(r, proof);
        verdict = problems.empty() ? "kept" : "gate: " + problems.front();
      }
      if (r.Solved())
        std::printf("%-16s %-6s %9ld %5ld %7ld %5d %6.2f %5d  %s\n", c.name.c_str(), r.kind.c_str(), r.Root().sequences,
                    r.Root().wins, r.Root().losses, r.Root().shortestWin, d ? *d : -1.0, r.DecisiveDepth(), verdict.c_str());
      else
        std::printf("%-16s %-6s %s\n", c.name.c_str(), r.kind.c_str(), verdict.c_str());
      std::fflush(stdout);
      if (verdict != "kept") continue;
      ++kept;
      std::ofstream(fs::path(out) / (c.name + ".json")) << c.level.dump(1) << "\n";
      std::ofstream(fs::path(out) / (c.name + ".txt")) << proof;
      if (r.kind == "route") std::ofstream(fs::path(out) / (c.name + ".hint.json")) << Hint(c, r.ShortestWin()).dump() << "\n";
    }
  }
  fs::remove_all(scratch);
  fs::remove_all(data);
  std::printf("%d of %zu candidates kept in %s (band %.2f to %.2f)\n", kept, candidates.size(), out.c_str(), lo, hi);
  return 0;
}
