/*
 * Mirrors the wallet's balances into two fields and forwards every operation to Wallet. Changes
 * come back through the onChanged signal, so the fields are copies and writing to them does not
 * change the wallet.
 */
#include "state/CoinManager.h"

#include "state/Wallet.h"

TK_REGISTER_COMPONENT(CoinManager) {
  t.Field("currentCoin", &CoinManager::currentCoin).Field("currentGem", &CoinManager::currentGem);
  t.Op("GetCoin", &CoinManager::GetCoin).Op("GetGem", &CoinManager::GetGem);
  t.Op("AddCoin", &CoinManager::AddCoin).Op("AddGem", &CoinManager::AddGem);
  t.Op("UpdateCoin", &CoinManager::UpdateCoin).Op("UpdateGem", &CoinManager::UpdateGem);
  t.Op("UpdateText", &CoinManager::UpdateText);
  t.Runtime({"currentCoin", "currentGem"});
}

void CoinManager::Awake() {
  if (!Instance) Instance = this;
  // Read once here, since the handler below only runs on later announcements.
  currentCoin = Wallet::Coins();
  currentGem = Wallet::Gems();
  walletChanged_ = Wallet::onChanged.Connect([this](int coins, int gems) {
    currentCoin = coins;
    currentGem = gems;
  });
}

void CoinManager::OnDestroy() {
  // The handler captures this, so it must be disconnected before the manager goes away.
  walletChanged_.Disconnect();
  if (Instance == this) Instance = nullptr;
}

CoinManager::~CoinManager() { OnDestroy(); }

// Asks Wallet rather than the field, so the answer is right even before Awake.
int CoinManager::GetCoin() const { return Wallet::Coins(); }
int CoinManager::GetGem() const { return Wallet::Gems(); }
void CoinManager::AddCoin(int amount) { Wallet::AddCoins(amount); }
void CoinManager::AddGem(int amount) { Wallet::AddGems(amount); }
void CoinManager::UpdateCoin(int coin) { Wallet::SetCoins(coin); }
void CoinManager::UpdateGem(int gem) { Wallet::SetGems(gem); }
void CoinManager::UpdateText() { Wallet::Announce(); }
