// The pin levels of the Block mode played headless with the real assets: each proof script wins
// its level from the main scene.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/automation/ScriptRunner.h"
#include "platform/core/Assets.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "tests/platform/runtime/RunHelpers.h"

namespace {
// Runs the proof script at resource path `proof` in a fresh game with the main scene; the script's exit status.
int RunProof(const std::string& proof, std::string& log) {
  tktest::HeadlessRun rt("pin-proof");
  if (!rt) {
    log = rt.error();
    return -1;
  }
  auto script = tk::Assets::ReadText(proof);
  if (!script) {
    log = script.error().ToString();
    return -1;
  }
  auto main = tk::SceneLoader::Load("scenes/Main");
  if (!main) {
    log = main.error().ToString();
    return -1;
  }
  rt->scene().Adopt(std::move(*main));
  for (int i = 0; i < 5; ++i) rt->AdvanceFrame();
  std::ostringstream out, err;
  tk::ScriptRunner runner(*rt, out, err);
  int status = runner.Run(*script, proof);
  log = err.str() + out.str();
  return status;
}
}  // namespace

TEST(PinLevelProof, BlockLevelOneIsWonByPullingThePin) {
  std::string log;
  EXPECT_EQ(RunProof("proofs/Block/Level 1.txt", log), 0) << log;
}
