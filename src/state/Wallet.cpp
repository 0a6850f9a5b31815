/*
 * Each balance change goes to PrefInfo first and onChanged is raised afterwards, so listeners
 * receive the saved values.
 */
#include "state/Wallet.h"

#include "platform/core/Math.h"
#include "state/PrefInfo.h"

int Wallet::Coins() { return PrefInfo::GetCoin(); }
int Wallet::Gems() { return PrefInfo::GetGem(); }

void Wallet::AddCoins(int amount) {
  // Subtracting a negative amount adds: with progress at 40, AddCoins(-30) stores 70, saturating
  // rather than overflowing.
  if (amount < 0)
    PrefInfo::SetAchivementProgress(4, tk::SaturatingSub(PrefInfo::GetAchivementProgress(4), amount));
  PrefInfo::AddCoin(amount);  // held to the range of int, never wrapping
  Announce();
}

void Wallet::AddGems(int amount) {
  PrefInfo::AddGem(amount);
  Announce();
}

void Wallet::SetCoins(int total) {
  PrefInfo::SetCoin(total);
  Announce();
}

void Wallet::SetGems(int total) {
  PrefInfo::SetGem(total);
  Announce();
}

void Wallet::Announce() { onChanged.Raise(Coins(), Gems()); }
