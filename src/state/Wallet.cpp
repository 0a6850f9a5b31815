#include "state/Wallet.h"

#include <climits>

#include "state/PrefInfo.h"

namespace {
// A sum held to the range of int: a balance or counter stops at the end of the range instead of
// wrapping to the other end.
int Saturated(long long sum) { return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum); }
}  // namespace

int Wallet::Coins() { return PrefInfo::GetCoin(); }
int Wallet::Gems() { return PrefInfo::GetGem(); }

void Wallet::AddCoins(int amount) {
  if (amount < 0)
    PrefInfo::SetAchivementProgress(4, Saturated(static_cast<long long>(PrefInfo::GetAchivementProgress(4)) - amount));
  PrefInfo::SetCoin(Saturated(static_cast<long long>(PrefInfo::GetCoin()) + amount));
  Announce();
}

void Wallet::AddGems(int amount) {
  PrefInfo::SetGem(Saturated(static_cast<long long>(PrefInfo::GetGem()) + amount));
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
