/*
 * Looks up the hint record of a level and mode and shows it on the selected map, branching on the
 * map's kind to platforms, ropes or the merge board. It also keeps the saved hint balance and a
 * recorder. Recording runs RegisterNewHint, then AddStep for each move, then FinalizeHint; all
 * three are gated by isMakingHint and share currentData and tempSteps. What they record changes
 * the list in memory, and WriteHintList is what puts it on disk.
 */
#include "mechanics/hints/HintManager.h"

#include <fstream>

#include "battle/LevelContext.h"
#include "mechanics/connect/LinerManager.h"
#include "mechanics/levels/LevelControl.h"
#include "mechanics/levels/LevelMap.h"
#include "mechanics/platforms/Platform.h"
#include "mechanics/platforms/PlatformManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "mechanics/merge/MergeManager.h"
#include "state/PrefInfo.h"
#include "mechanics/levels/LevelScreens.h"

TK_REGISTER_COMPONENT(HintManager) {
  t.Field("hintListPath", &HintManager::hintListPath).Field("isMakingHint", &HintManager::isMakingHint);
  t.Field("totalHint", &HintManager::totalHint).Field("tempSteps", &HintManager::tempSteps);
  t.Op("GetTotalHint", &HintManager::GetTotalHint).Op("AddHint", &HintManager::AddHint);
  t.Op("ShowHint", &HintManager::ShowHint).Op("GetHintSteps", &HintManager::GetHintSteps);
  t.Op("RegisterNewHint", &HintManager::RegisterNewHint).Op("AddStep", &HintManager::AddStep);
  t.Op("FinalizeHint", &HintManager::FinalizeHint).Op("Clear", &HintManager::Clear);
  t.Op("SetMakingHint", &HintManager::SetMakingHint);
  t.Op("HintListJson", &HintManager::HintListJson).Op("WriteHintList", &HintManager::WriteHintList);
}

namespace {
constexpr const char* kLog = "hints";

// The controller's answer stands even when it is null; the catalogue is asked only when no
// controller is provided.
LevelMap* SelectedMap() {
  if (LevelControl* control = LevelControl::Current()) return control->SelectedMap();
  return LevelSelection::Map();
}
}  // namespace

void HintManager::Awake() {
  // The first manager to wake keeps the role. A later one still loads its own list but is not
  // reached through Instance.
  if (!Instance) Instance = this;
  hintList.Load(hintListPath);  // errors are logged by the list
  totalHint = PrefInfo::GetHint();
}

void HintManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void HintManager::AddHint(int amount) {
  // The sum stops at the int limits instead of wrapping, so a huge grant cannot turn the balance
  // negative.
  totalHint = tk::SaturatingAdd(totalHint, amount);
  PrefInfo::SetHint(totalHint);
  LevelScreens::hintsChanged.Raise();  // the heads-up panel shows the new amount
}

GameMode HintManager::PlayedMode() {
  const LevelControl* control = LevelControl::Current();
  return control ? control->PlayingMode() : GameMode::Block;
}

// Each branch sets isHintShown before it looks for a record or a board, so an attempt that finds
// nothing to show still counts and a later call returns at once.
void HintManager::ShowHint(int level, GameMode mode) {
  LevelMap* map = SelectedMap();
  if (!map || map->isHintShown) return;
  const LevelKind::HintSource source = map->Kind().Hints();
  if (source == LevelKind::HintSource::Route) {
    map->isHintShown = true;
    ShowRouteHint(level, mode);
    return;
  }
  if (source == LevelKind::HintSource::Ropes) {
    map->isHintShown = true;
    ShowRopeHint(level, mode);
    return;
  }
  if (source != LevelKind::HintSource::Board) return;  // the kind shows no hints
  map->isHintShown = true;
  MergeManager* board = MergeManager::Instance;
  if (!board) {
    tk::Log::Debug(kLog, "merge level " + std::to_string(level) + ": no merge board to show the hint on");
    return;
  }
  // The board takes the record of its level itself; reached through its described operations.
  const tk::OpInfo* op = board->Type().FindOp("ShowHint", 0);
  if (!op) {
    tk::Log::Warn(kLog, "merge level " + std::to_string(level) + ": the merge board offers no ShowHint");
    return;
  }
  tk::CallContext ctx{scene()};
  if (auto r = op->invoke(board, {}, ctx); !r) tk::Log::Error(kLog, "merge board ShowHint: " + r.error().ToString());
}

void HintManager::ShowRouteHint(int level, GameMode mode) {
  const HintData* record = hintList.Get(level, mode);
  if (!record) {
    tk::Log::Info(kLog, std::string(GameModeName(mode)) + " level " + std::to_string(level) + " has no hint record");
    return;
  }
  LevelMap* map = SelectedMap();
  // The map's running play; a map that has not made one plays in the level it stands in.
  LevelContext* play = map ? (map->Context() ? map->Context() : LevelContext::Find(*map)) : nullptr;
  PlatformManager* pm = play ? PlatformManager::Of(*play) : nullptr;
  if (!pm) {
    tk::Log::Warn(kLog, "route level " + std::to_string(level) + ": no platforms to show the hint on");
    return;
  }
  const auto& platforms = pm->platforms;
  // k counts from 1 because it is the number passed to the platform: steps [4, 0, 2] put 1 on
  // platform 4, 2 on platform 0 and 3 on platform 2.
  for (size_t k = 1; k <= record->steps.size(); ++k) {
    const int id = record->steps[k - 1];
    Platform* p = id >= 0 && static_cast<size_t>(id) < platforms.size() ? platforms[static_cast<size_t>(id)].get() : nullptr;
    if (!p) {
      tk::Log::Warn(kLog, hintListPath + ": level " + std::to_string(level) + ": step " + std::to_string(k) +
                              " names platform " + std::to_string(id) + ", which the level does not have");
      // The step is skipped but k still moves on, so later platforms keep the number of their
      // place in the record.
      continue;
    }
    p->SetHint(static_cast<int>(k));
  }
}

void HintManager::ShowRopeHint(int level, GameMode mode) {
  const HintData* record = hintList.Get(level, mode);
  LevelMap* map = SelectedMap();
  LevelContext* play = map ? (map->Context() ? map->Context() : LevelContext::Find(*map)) : nullptr;
  if (!record || !play) {
    tk::Log::Info(kLog, "rope level " + std::to_string(level) + (record ? ": not in play" : " has no hint record"));
    return;
  }
  // The steps go over as recorded, without a range check here, along with the object of the play
  // whose ropes are meant.
  LinerManager::GetInstance().ShowHint(*play->gameObject(), record->steps);
}

// Returns a copy, so unlike the pointer from GetHint it stays valid when the list changes.
std::vector<int> HintManager::GetHintSteps(int level) const {
  const HintData* record = GetHint(level);
  return record ? record->steps : std::vector<int>{};
}

// The empty record enters the list at once, so an older solution for this level and mode is gone
// from memory as soon as recording starts, even if the level is never won.
void HintManager::RegisterNewHint(int level) {
  if (!isMakingHint) return;
  Clear();
  currentData = HintData{level, {}, PlayedMode()};
  hintList.AddHint(*currentData);
}

void HintManager::AddStep(int idStep) {
  if (!isMakingHint) return;
  tempSteps.push_back(idStep);
}

// currentData is a copy of the listed record, so after its steps are set it has to be added again;
// AddHint then finds the same level and mode and replaces the empty entry. tempSteps and
// currentData stay as they are until Clear.
void HintManager::FinalizeHint() {
  if (!isMakingHint || !currentData) return;
  currentData->SetUp(tempSteps);
  hintList.AddHint(*currentData);
  tk::Log::Info(kLog, "recorded the hint of level " + std::to_string(currentData->level) + " (" +
                          std::to_string(tempSteps.size()) + " steps)");
}

// Called after RegisterNewHint, this drops the record being made, and FinalizeHint then does
// nothing until the next registration.
void HintManager::Clear() {
  tempSteps.clear();
  currentData.reset();
}

std::string HintManager::HintListJson() const {
  // One record a line, as the shipped asset is written.
  std::string out = "{\n \"data\": [";
  const tk::Json list = hintList.ToJson()["data"];
  // The separator goes before each record except the first, so no comma trails the last one. An
  // empty list closes its bracket on the same line.
  for (size_t i = 0; i < list.size(); ++i) out += (i ? ",\n  " : "\n  ") + list[i].dump();
  out += list.empty() ? "]\n}" : "\n ]\n}";
  return out;
}

bool HintManager::WriteHintList(const std::string& filePath) const {
  std::ofstream out(filePath, std::ios::trunc);
  if (out) out << HintListJson() << "\n";
  // Tests the stream once for both cases, since a failed open and a failed write each leave it in
  // a failed state.
  if (!out) {
    tk::Log::Error(kLog, filePath + ": cannot write the hint list");
    return false;
  }
  return true;
}
