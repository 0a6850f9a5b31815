/*
 * Runs build mode: entering it, leaving it, and paying for land levels. Open reaches Show, behind
 * the loading screen if there is one, and Show activates the object and calls Init to draw the
 * lands from the save. Build charges gems and stores the level immediately, then leaves the
 * visible change to DoRefresh. The active flag is down while that sequence plays.
 */
#include "meta/build/BuildModeController.h"

#include <algorithm>

#include "flow/GameController.h"
#include "ui/home/Home.h"
#include "meta/build/GameUI_Build.h"
#include "meta/build/LoadingCastle.h"
#include "meta/selection/PlayNormalModePanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/text/Localization.h"
#include "presentation/sound/SoundManager.h"
#include "services/AnalyticsManager.h"
#include "state/PrefInfo.h"
#include "state/Wallet.h"
#include "ui/ResultPanel.h"

TK_REGISTER_COMPONENT(BuildModeController) {
  t.Field("active", &BuildModeController::active);
  t.Op("Init", &BuildModeController::Init).Op("Open", &BuildModeController::Open).Op("Show", &BuildModeController::Show);
  t.Op("GoHome", &BuildModeController::GoHome).Op("Build", &BuildModeController::Build).Op("Price", &BuildModeController::Price);
  t.StaticOp("Level", &BuildModeController::Level).StaticOp("CanOpen", &BuildModeController::CanOpen);
  t.Runtime({"active"});
}

namespace {
constexpr std::string_view kLog = "build";
}

void BuildModeController::Awake() {
  // Does not displace an existing controller; Init does take Instance over.
  if (!Instance) Instance = this;
}

void BuildModeController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::string BuildModeController::Localized(const std::string& key) {
  tk::Localization* texts = tk::Localization::Instance();
  return texts ? texts->Get(key) : key;
}

// Loads the table and collects the land spots on the first call only. The spots are set up on each
// call, so Show can use it to bring the island up to date.
void BuildModeController::Init() {
  Instance = this;
  if (!initialised) {
    auto list = LandDataList::Load();
    if (list) landData = std::move(*list);
    lands.clear();
    if (tk::GameObject* holder = gameObject()->Find("Island/Content/Lands"))
      for (const auto& child : holder->children())
        if (auto* spot = child->GetComponent<LandSpot>()) lands.emplace_back(spot);
    // Set even if the table failed to load, so later calls do not load it again.
    initialised = true;
  }
  for (auto& spot : lands)
    if (spot) {
      const LandData* data = landData.Get(spot->id);
      if (!data) {
        tk::Log::Error(kLog, gameObject()->Path() + ": no land data for land " + std::to_string(spot->id));
        static const LandData kNew;
        data = &kNew;
      }
      spot->SetUp(*data);
    }
}

// Holds a saved level to -1 (not opened) through kMaxLevel, which keeps the l + 1 price lookups
// from starting below 0.
int BuildModeController::Level(int id) { return std::clamp(PrefInfo::GetLandLevel(id), -1, kMaxLevel); }

int BuildModeController::Price(int id) const {
  const LandData* data = landData.Get(id);
  const int l = Level(id);
  if (!data || l >= kMaxLevel) return 0;
  // Prices are indexed by the level being reached: opening from -1 costs buildPrices[0], going
  // from 1 to 2 costs buildPrices[2]. The 0 returned above means nothing to buy, not a free level.
  return data->buildPrices[size_t(l + 1)];
}

// Several spots may carry the same land id, so all matches are returned.
std::vector<LandSpot*> BuildModeController::SpotsOf(int id) const {
  std::vector<LandSpot*> out;
  for (const auto& s : lands)
    if (s && s->id == id) out.push_back(s.get());
  return out;
}

// Unopened lands count too, as -1 is below kMaxLevel.
bool BuildModeController::AnyUpgrade() const {
  for (int id = 0; id < landData.Count(); ++id)
    if (Level(id) < kMaxLevel) return true;
  return false;
}

void BuildModeController::Open() {
  if (!initialised) Init();
  // The callback looks Instance up when it runs, since this controller may be gone by then.
  if (LoadingCastle::Instance) LoadingCastle::Instance->Run([] {
      if (Instance) Instance->Show();
    });
  else Show();
}

void BuildModeController::Show() {
  if (GameController::Instance) GameController::Instance->isLevelDone = false;
  if (ResultPanel::Instance && ResultPanel::Instance->gameObject()->activeSelf()) ResultPanel::Instance->gameObject()->SetActive(false);
  // Marks the home screen busy, so that its panels which check this flag do not open over build
  // mode.
  if (Home::Instance) Home::Instance->isStarted = true;
  gameObject()->SetActive(true);
  active = true;
  Init();
  if (GameUI_Build::Instance) GameUI_Build::Instance->SetUp();
  if (SoundManager::Instance) SoundManager::Instance->PlayMusic(SFX::buildTheme, 1);
}

void BuildModeController::GoHome() {
  // Captures nothing, so it can run later without depending on this controller.
  auto home = [] {
    if (GameUI_Build::Instance) GameUI_Build::Instance->HideNow();
    if (Home::Instance) {
      Home::Instance->Show();
      Home::Instance->SetUp();
    }
  };
  if (LoadingCastle::Instance) LoadingCastle::Instance->Run(home);
  else home();
}

bool BuildModeController::Build(int id) {
  const LandData* data = landData.Get(id);
  const int l = Level(id);
  if (!data || l >= kMaxLevel) return false;
  const int price = data->buildPrices[size_t(l + 1)];
  // Short of gems: the play panel is offered instead, and neither the wallet nor the level has
  // changed.
  if (Wallet::Gems() < price) {
    if (PlayNormalModePanel::Instance) PlayNormalModePanel::Instance->SetUp();
    return false;
  }
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::purchase, 1);
  Wallet::AddGems(-price);
  // Saved before the animation, so a paid level is kept even if the sequence is cut short.
  PrefInfo::SetLandLevel(id, l + 1);
  if (AnalyticsManager* a = AnalyticsManager::Instance) {
    if (l < 0) a->LogEvent("Fortress_OpenLand_" + std::to_string(id));
    else a->LogEvent("Fortress_Upgrade_" + AnalyticsManager::GetLevel(id) + "_" + std::to_string(l));
    // AnyUpgrade already sees the level just saved, so this is reached by the upgrade that
    // finishes the last land.
    if (l >= 0 && !AnyUpgrade())
      a->LogEvent("BUILD_MODE_FINISHED_AT_" + AnalyticsManager::GetLevel(PrefInfo::GetTotalUnlockedLevel(GameMode::Block)));
  }
  if (l < 0) {
    // The timer restarts when a land is opened, not when it is upgraded.
    for (LandSpot* s : SpotsOf(id)) s->RestartTimer();
  }
  StartSequence(DoRefresh(id));
  return true;
}

// Plays the building effect: a 0.5 s pause, a scroll to the land's first spot with dust and sound,
// then 1.4 s later the spots are set up with the new level. The active flag is restored at the
// very end, after about 1.9 s.
tk::Sequence BuildModeController::DoRefresh(int id) {
  active = false;
  co_await tk::WaitRealtime(0.5f);
  const std::vector<LandSpot*> spots = SpotsOf(id);
  if (!spots.empty()) {
    if (GameUI_Build::Instance) GameUI_Build::Instance->ScrollTo(*spots.front());
    if (tk::GameObject* dust = spots.front()->gameObject()->Find("Dust")) dust->SetActive(true);
  }
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::smoke, 1);
  co_await tk::WaitRealtime(1.4f);
  const LandData* data = landData.Get(id);
  // The spots are collected again instead of reusing the earlier raw pointers, because one may
  // have been destroyed during the wait.
  for (LandSpot* s : SpotsOf(id)) {
    if (data) s->SetUp(*data);
    if (tk::GameObject* dust = s->gameObject()->Find("Dust")) dust->SetActive(false);
  }
  if (GameUI_Build::Instance) GameUI_Build::Instance->RefreshNotices();
  active = true;
}
