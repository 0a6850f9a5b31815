// The main scene's face of the wallet: the coin and gem operations the game's screens and the
// automation call, each passed to Wallet (which saves and announces it), and the balances as
// runtime fields for the inspector. Scene object, single instance (the first created); a payment
// does not need it.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/core/TypeBuilder.h"

class CoinManager : public tk::Component {
  TK_COMPONENT(CoinManager, tk::Component)
 public:
  static inline CoinManager* Instance = nullptr;
  ~CoinManager() override;  // also when never awoken: leaves the wallet and the instance

  int currentCoin = 0;  // the wallet's balances, kept up to date while the manager lives
  int currentGem = 0;

  void Awake() override;
  void OnDestroy() override;

  int GetCoin() const;
  int GetGem() const;
  // Wallet::AddCoins / AddGems: a negative amount spends (see Wallet).
  void AddCoin(int amount);
  void AddGem(int amount);
  // Wallet::SetCoins / SetGems.
  void UpdateCoin(int coin);
  void UpdateGem(int gem);
  // Announces the balances again.
  void UpdateText();
  // Kept for the screens that call them; they change nothing.
  void Show(int) {}
  void Hide(int) {}
  void ShowGem(int) {}
  void HideGem(int) {}

 private:
  tk::Connection walletChanged_;
};
