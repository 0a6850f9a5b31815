/*
 * Judges a solved level by the totals gathered at the root of its move graph, adding one sentence
 * per broken rule. Only the proof check walks the graph itself, input by input.
 */
#include "tools/LevelGates.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assets.h"

namespace tktools {

const std::vector<std::string>& FreeWinLevels() {
  // Block 1 has one pin and the tutorial hand: the only level that may win whatever is done.
  static const std::vector<std::string> levels = {"Block/Level 1"};
  return levels;
}

std::vector<std::string> CheckGates(const SolveResult& r, const std::string& proof) {
  std::vector<std::string> out;
  // An aborted search may leave no nodes or uncounted ones, so the other gates can't be judged.
  if (!r.Solved()) {
    out.push_back("not solved: " + r.error);
    return out;
  }
  const SolveNode& root = r.Root();
  if (root.wins == 0) out.push_back("no sequence wins");
  if (!proof.empty()) {
    std::string why;
    const Ending e = r.Follow(ScriptInputs(proof), why);
    // Follow fills `why` only when an input fits no offered move or comes after the end; otherwise
    // the ending reached is reported.
    if (e != Ending::Won)
      out.push_back("the proof is not a winning sequence: " + (why.empty() ? std::string("it ends ") + EndingName(e) : why));
  }
  if (root.stuck > 0) {
    std::string seq;
    for (const Move& m : r.SequenceEnding(Ending::Stuck)) seq += (seq.empty() ? "" : ", ") + m.label;
    out.push_back(std::to_string(root.stuck) + " sequences end stuck (no move left, no win or lose screen), such as: " + seq);
  }
  if (r.OffersChoice() && root.losses == 0) out.push_back("the level offers a choice but no sequence loses");
  const bool freeWin =
      std::find(FreeWinLevels().begin(), FreeWinLevels().end(), r.level) != FreeWinLevels().end();
  // Chance is averaged move by move: one winning move beside one leading to two losses gives 0.5
  // and passes, though 1 of 3 sequences wins. The tolerance absorbs rounding.
  if (!freeWin && root.sequences > 0 && root.winChance > kMaxWinShare + 1e-9)
    out.push_back(std::to_string(root.wins) + " of " + std::to_string(root.sequences) + " sequences win and a player " +
                  "choosing at random wins " + std::to_string(int(std::lround(root.winChance * 100))) +
                  "% of the time: more than half, not a puzzle");
  return out;
}

std::string ProofOf(const std::string& level) {
  auto text = tk::Assets::ReadText("proofs/" + level + ".txt");
  return text ? *text : std::string();
}

}  // namespace tktools
