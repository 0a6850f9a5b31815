#include "state/CoinManager.h"

#include "platform/core/Math.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(CoinManager) {
  t.Field("currentCoin", &CoinManager::currentCoin).Field("currentGem", &CoinManager::currentGem);
  t.Op("GetCoin", &CoinManager::GetCoin).Op("GetGem", &CoinManager::GetGem);
  t.Op("AddCoin", &CoinManager::AddCoin).Op("AddGem", &CoinManager::AddGem);
  t.Op("UpdateCoin", &CoinManager::UpdateCoin).Op("UpdateGem", &CoinManager::UpdateGem);
  t.Op("UpdateText", &CoinManager::UpdateText);
}

void CoinManager::Awake() {
  if (!Instance) Instance = this;
  currentCoin = PrefInfo::GetCoin();
  currentGem = PrefInfo::GetGem();
}

void CoinManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CoinManager::AddCoin(int amount) {
  if (amount < 0) PrefInfo::SetAchivementProgress(4, tk::SaturatingSub(PrefInfo::GetAchivementProgress(4), amount));
  currentCoin = tk::SaturatingAdd(currentCoin, amount);
  UpdateText();
  PrefInfo::SetCoin(currentCoin);
}

void CoinManager::AddGem(int amount) {
  currentGem = tk::SaturatingAdd(currentGem, amount);
  UpdateText();
  PrefInfo::SetGem(currentGem);
}

void CoinManager::UpdateCoin(int coin) {
  currentCoin = coin;
  UpdateText();
  PrefInfo::SetCoin(currentCoin);
}

void CoinManager::UpdateGem(int gem) {
  currentGem = gem;
  UpdateText();
  PrefInfo::SetGem(currentGem);
}

void CoinManager::UpdateText() { onUpdate.Raise(std::to_string(currentCoin), std::to_string(currentGem)); }
