// The fairness gates a level must pass once solved (LevelSolver): its proof is one of the winning
// sequences, no sequence ends stuck, a level that offers a choice can be lost, and few enough
// a player choosing every move at random wins at most kMaxWinShare of the time (SolveNode::
// winChance) for the level to be a puzzle, unless the level is one of the free wins (FreeWinLevels:
// tutorials whose every order wins on purpose).
#pragma once
#include <string>
#include <vector>

#include "tools/LevelSolver.h"

namespace tktools {

inline constexpr double kMaxWinShare = 0.5;

// Levels allowed to win whatever the player does ("Block/Level 1").
const std::vector<std::string>& FreeWinLevels();

// The gates `result` fails, each a sentence naming the rule; empty when it passes. `proof` is
// the text of the level's proof script (empty: no proof to check).
std::vector<std::string> CheckGates(const SolveResult& result, const std::string& proof);

// The proof script of "Mode/Level N" (assets/proofs/Mode/Level N.txt), empty when there is none.
std::string ProofOf(const std::string& level);

}  // namespace tktools
