// LevelSolver: plays every sequence of the player's choices of one level through the game's own
// simulation (the main scene, headless, fixed steps, nothing drawn) and counts how they end.
// A move is what the player does once the level takes input: a pin pulled (a jammed one too), a
// platform chosen, a castle floor tapped, a rope end dropped on a free anchor, a merge chain
// dragged from the start cell and released. Each sequence is replayed from a fresh play of the
// level (started as the level menu starts it); states reached by different orders are explored
// once (Play::Key). One solver a process: it owns the runtime.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tk {
class Runtime;
}

namespace tktools {

struct SolveLimits {
  long maxSequences = 100000;  // sequences counted (through shared states) before the search stops
  double maxSeconds = 120;     // wall-clock seconds for one level's search
  float settleSeconds = 30;    // game seconds a move may take before the level takes input again
  float stuckSeconds = 3;      // game seconds without a move left before the play counts as stuck
  bool trace = false;          // prints every move and what it led to on standard error
  bool freshGame = false;      // every play in a freshly started game (slower; for levels whose
                               // replays in one game do not play alike)
};

// One move: a tap (one point) or a drag (down at the first point, through the others, up at the last).
struct Move {
  std::string label;  // the piece, by name ("Pin2", "Bridge", "Castle1/Floor2", "Rope/End0>Node3")
  std::vector<tk::Vec2> points;
  std::vector<tk::Vec2> also;  // other taps that make the same move (a route's arrow to the platform)
  std::string Script() const;  // the move as automation lines
};

enum class Ending { Open, Won, Lost, Stuck };
const char* EndingName(Ending e);

// A settled state of the search: the moves it offers and where each leads.
struct SolveNode {
  Ending ending = Ending::Open;
  std::vector<Move> moves;
  std::vector<int> next;  // per move, the node it leads to (-1: the move changed nothing or leads back)
  bool leadsBack = false; // some move returns to a state earlier on the way here (ropes moved back)
  // Sequences below (this node's own ending counts one).
  long sequences = 0, wins = 0, losses = 0, stuck = 0;
  // The chance that a player choosing each move at random among the choices wins from here
  // (moves that lead to the same state, or on rope levels to futures alike, are one choice).
  double winChance = 0;
  int shortestWin = -1;  // moves to the nearest win, -1 none
  bool decided = false;  // every sequence below ends the same way
};

struct SolveResult {
  std::string level;  // "Block/Level 3"
  std::string kind;   // "pin", "route", ...
  std::string error;  // why the search failed or stopped; empty when it finished
  std::vector<SolveNode> nodes;  // nodes[0] the start
  long plays = 0;                // plays of the level the search made
  double gameSeconds = 0, wallSeconds = 0;
  double frameSeconds = 0;  // of wallSeconds, the time the game's frames took (the simulation)

  const SolveNode& Root() const { return nodes.front(); }
  bool Solved() const { return error.empty() && !nodes.empty(); }
  // Whether any state offers two moves or more.
  bool OffersChoice() const;
  // The shortest winning sequence (empty when none).
  std::vector<Move> ShortestWin() const;
  // A sequence ending so (empty when none).
  std::vector<Move> SequenceEnding(Ending e) const;
  // Difficulty: -log2(the root's winChance), the bits of luck a player choosing every move at
  // random needs; 0 when every sequence wins, none (nullopt) when none does.
  std::optional<double> Difficulty() const;
  // Depth of the first decisive move on the shortest win: the moves before the outcome is fixed.
  int DecisiveDepth() const;
  // Follows a list of taps and drags (their points) from the start; the ending reached, or Open
  // with `why` set when a point matches no move offered there.
  Ending Follow(const std::vector<std::vector<tk::Vec2>>& inputs, std::string& why) const;
};

// The player's inputs of an automation script: each `tap X Y` and each `down ... up` drag.
std::vector<std::vector<tk::Vec2>> ScriptInputs(const std::string& script);

class LevelSolver {
 public:
  // `assets`: another assets folder (fixtures); empty, the game's own. `dataDir` is made fresh.
  LevelSolver(const std::string& assets, const std::string& dataDir);
  ~LevelSolver();
  // Why the game could not start; empty when it did.
  const std::string& error() const { return error_; }
  // Solves "Mode/Level N".
  SolveResult Solve(const std::string& level, const SolveLimits& limits);

 private:
  struct Play;
  // (Re)starts the game: the main scene on the data folder, a few frames run.
  bool StartGame();
  std::string assets_, dataDir_;
  std::string error_;
  std::unique_ptr<tk::Runtime> rt_;
};

}  // namespace tktools
