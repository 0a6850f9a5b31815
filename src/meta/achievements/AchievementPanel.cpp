/*
 * Opens the list of achievement cards and turns counter writes into notices. PostInit has to run
 * first, because it loads the table, collects the cards and installs the callback that leads to
 * Check. SetUp and Deactive then work as a pair around the home screen's isStarted flag, which one
 * sets and the other clears.
 */
#include "meta/achievements/AchievementPanel.h"

#include "ui/home/Home.h"
#include "meta/achievements/AchievementNoticeCheck.h"
#include "meta/achievements/AchievementSave.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "state/PrefInfo.h"
#include "ui/SmallNoticePanel.h"

TK_REGISTER_COMPONENT(AchievementPanel) {
  t.Field("rows", &AchievementPanel::rows).Field("dataPath", &AchievementPanel::dataPath);
  t.Op("SetUp", &AchievementPanel::SetUp).Op("Check", &AchievementPanel::Check);
}

namespace {
constexpr std::string_view kLog = "achievements";
}  // namespace

tk::Status AchievementPanel::PostInit() {
  Instance = this;
  // Captures nothing and looks Instance up at call time, so the callback does not hold on to one
  // particular panel.
  PrefInfo::onAchievementProgress = [](int id) {
    if (Instance) Instance->Check(id);
  };
  tk::Status status;
  // A failed load leaves the table empty, but cards listed in the screen file are still bound; the
  // error is returned at the end.
  auto table = AchievementDataScripableObject::Load(dataPath);
  if (table) data = std::move(table.value());
  else status = table.error();
  // The cards: as listed in the screen file, else Row0, Row1... under the list's content.
  if (rows.empty())
    for (int i = 0; i < data.Count(); ++i) {
      const std::string path = "Box/List/Content/Row" + std::to_string(i);
      tk::GameObject* o = gameObject()->Find(path);
      AchievementRow* row = o ? o->GetComponent<AchievementRow>() : nullptr;
      if (!row) {
        // The first error is the one reported; the loop goes on so that the remaining cards still
        // work.
        if (status) status = Missing(path);
        continue;
      }
      rows.emplace_back(row);
    }
  for (auto& row : rows)
    if (row)
      if (auto s = row->Bind("AchievementPanel"); !s && status) status = s;
  if (data.Count() > 0 && int(rows.size()) != data.Count())
    tk::Log::Warn(kLog, std::to_string(rows.size()) + " cards for " + std::to_string(data.Count()) + " achievements");
  return status;
}

AchievementPanel::~AchievementPanel() {
  // If a newer panel has taken over Instance, the hook now serves that one and must stay.
  if (Instance == this) {
    Instance = nullptr;
    PrefInfo::onAchievementProgress = nullptr;
  }
}

void AchievementPanel::SetUp() {
  if (Home::Instance) {
    if (Home::Instance->isStarted) return;
    Home::Instance->isStarted = true;
  }
  // The panel is shown before its cards are set up, since a card's bar animation needs an active
  // card.
  Show();
  for (int i = 0; i < int(rows.size()); ++i)
    if (const AchievementData* entry = data.Get(i); entry && rows[size_t(i)]) rows[size_t(i)]->SetUp(*entry);
}

void AchievementPanel::Deactive() {
  DialogPanel::Deactive();
  if (Home::Instance) Home::Instance->isStarted = false;
  // Claims change what the home screen's marker should say.
  AchievementNoticeCheck::RefreshAll();
}

void AchievementPanel::Check(int id) {
  const AchievementData* entry = data.Get(id);
  if (!entry) return;
  const int progress = AchievementSave::Progress(id);
  const int level = AchievementSave::Level(id);
  if (level > AchievementData::kTiers - 1) return;
  // Runs from the highest tier down to the first unclaimed one. With targets 1, 5, 10, a counter
  // of 6 and nothing claimed, the 10 is skipped, the 5 is announced, and the return leaves the 1
  // for a later call.
  for (int t = AchievementData::kTiers - 1; t >= level; --t) {
    if (progress < entry->targets[size_t(t)] || AchievementSave::Announced(id, t)) continue;
    AchievementSave::SetAnnounced(id, t);
    const std::string message = AchievementRow::Title(id, std::to_string(entry->targets[size_t(t)]), "");
    if (SmallNoticePanel::Instance) SmallNoticePanel::Instance->SetUp(message, entry->icon);
    else tk::Log::Info(kLog, "reached: " + message + " (no notice panel)");
    return;
  }
}
