/*
 * Shows one house spot of a land and works out the coins it has made. No coins are stored: the
 * spot saves only the time of the last collection, and Elapsed and Produced derive the amount from
 * it, so production goes on while the game is closed. SetUp must run first, as it binds the
 * children and copies the land data and level that the rest relies on. Update then refreshes the
 * display about once a second, and Collect restarts the time and pays out.
 */
#include "meta/build/LandSpot.h"

#include <algorithm>

#include "meta/build/BuildModeController.h"
#include "meta/rewards/RewardEffect.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/save/PreferenceStore.h"
#include "presentation/sound/SoundManager.h"
#include "state/DateText.h"
#include "state/PrefInfo.h"
#include "state/Wallet.h"

TK_REGISTER_COMPONENT(LandSpot) {
  t.Field("id", &LandSpot::id).Field("houseOrder", &LandSpot::houseOrder).Field("level", &LandSpot::level);
  t.Op("Collect", &LandSpot::Collect).Op("Coins", &LandSpot::Coins);
  t.Runtime({"level"});
}

namespace {
std::string Two(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

void LandSpot::Bind() {
  tk::GameObject* o = gameObject();
  // One entry a level is added even when the child is missing, so the index stays equal to the
  // level and users must check for null.
  if (houseObjs.empty())
    for (int l = 0; l < LandData::kLevels; ++l) houseObjs.emplace_back(o->Find("Houses/Level" + std::to_string(l)));
  if (!sign) sign = o->Find("Sign");
  if (!collectBtn) collectBtn = o->Find("Collect");
  if (!timeText)
    if (auto* c = o->Find("Collect/Time")) timeText = tk::Ref<tk::Text>(c->GetComponent<tk::Text>());
  if (!coinText)
    if (auto* c = o->Find("Collect/Coins")) coinText = tk::Ref<tk::Text>(c->GetComponent<tk::Text>());
  if (!timeBar)
    if (auto* c = o->Find("Collect/Bar/Fill")) timeBar = tk::Ref<tk::Image>(c->GetComponent<tk::Image>());
}

void LandSpot::SetUp(const LandData& data) {
  Bind();
  landData = data;
  // The level indexes coinGens, so a saved value outside the range is pulled in: 7 becomes 3.
  level = std::clamp(PrefInfo::GetLandLevel(id), -1, LandData::kLevels - 1);
  for (int l = 0; l < int(houseObjs.size()); ++l) {
    if (!houseObjs[size_t(l)]) continue;
    // At level -1 no house matches and only the sign shows.
    houseObjs[size_t(l)]->SetActive(l == level);
    if (auto* img = houseObjs[size_t(l)]->GetComponent<tk::Image>(); img && l < int(data.sprites.size()))
      img->SetSprite(data.sprites[size_t(l)]);
  }
  if (sign) sign->SetActive(level < 0);
  if (collectBtn) collectBtn->SetActive(level >= 0);
  gameObject()->SetActive(true);
  timer = 0;
  Refresh();
}

// Although const, this may write the store: with no usable date it saves the present time and
// starts from 0.
int64_t LandSpot::Elapsed() const {
  tk::PreferenceStore* store = tk::PreferenceStore::Current();
  const std::string key = PrefInfo::LastCoinKey(id, houseOrder);
  const tk::DateTime now = tk::Clock::Now();
  auto last = store ? DateText::Parse(store->GetString(key, "")) : std::nullopt;
  if (!last) {
    // A missing key is the normal first start and passes silently; only a date that can't be read
    // is logged.
    if (store && store->HasKey(key)) tk::Log::Warn("build", key + ": unreadable date, the four hours start now");
    if (store) store->SetString(key, DateText::General(now));
    return 0;
  }
  const int64_t since = tk::SecondsBetween(*last, now);
  if (since >= 0) return since;
  tk::Log::Warn("build", key + ": after now (the clock moved back), the four hours start now");
  // Without the new date a house would make nothing until the clock had caught up with the old
  // one.
  if (store) store->SetString(key, DateText::General(now));
  return 0;
}

// Counts whole minutes up to 240 and rounds the coins down. At 20 coins per four hours, 11 minutes
// give 0, 12 give 1 and 60 give 5; beyond 240 minutes it stays at 20. Negative time counts as 0.
int LandSpot::Produced(int64_t elapsedSeconds, int coinGen) {
  const int64_t minutes = std::min<int64_t>(std::max<int64_t>(0, elapsedSeconds) / 60, 240);
  return int(minutes * coinGen / 240);
}

int LandSpot::Coins() const {
  // An unopened land has level -1, which must not reach the array index below.
  if (level < 0) return 0;
  return Produced(Elapsed(), landData.coinGens[size_t(level)]);
}

void LandSpot::RestartTimer() {
  if (tk::PreferenceStore* store = tk::PreferenceStore::Current())
    store->SetString(PrefInfo::LastCoinKey(id, houseOrder), DateText::General(tk::Clock::Now()));
  Refresh();
}

void LandSpot::Refresh() {
  if (level < 0) return;
  const int64_t elapsed = Elapsed();
  if (timeText) {
    if (elapsed >= kFullSeconds) timeText->SetText(BuildModeController::Localized("/Common/Collectnow"));
    else {
      const int64_t left = kFullSeconds - elapsed;
      // Hours, minutes and seconds, two digits each: 3725 seconds left read 01:02:05.
      timeText->SetText(Two(left / 3600) + ":" + Two(left / 60 % 60) + ":" + Two(left % 60));
    }
  }
  if (timeBar) timeBar->fillAmount = float(std::min(elapsed, kFullSeconds)) / float(kFullSeconds);
  if (coinText) coinText->SetText(std::to_string(Coins()) + "<sprite=0>");
}

void LandSpot::Update() {
  if (level < 0) return;
  // Unscaled time keeps the countdown going when the game's time is slowed or stopped; without a
  // scene a frame counts as 1/60 s.
  timer -= scene() ? scene()->time().unscaledDeltaTime : 1.f / 60;
  if (timer > 0) return;
  timer = 1;
  Refresh();
}

void LandSpot::Collect() {
  if (level < 0) return;
  if (BuildModeController::Instance && !BuildModeController::Instance->active) return;
  // Read before RestartTimer, after which the amount would be 0.
  const int coins = Coins();
  if (coins < 1) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::wrong, 1);
    return;
  }
  // Restarted before the payment, so a second tap finds no coins. The unfinished part is dropped:
  // at 20 coins per four hours, 23 minutes pay 1 coin and the remaining 11 minutes are lost.
  RestartTimer();
  // The effect is given at most 10, while the wallet gets the full amount: 35 coins pass 10 here
  // and add 35 below.
  if (RewardEffect::Instance)
    RewardEffect::Instance->SetUp(std::min(coins, 10), tk::Ref<tk::GameObject>(coinText ? coinText->gameObject() : gameObject()),
                                  true, BuildModeController::kCoinTarget, 0, 0);
  Wallet::AddCoins(coins);
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::purchase, 1);
}
