// The live coin and gem balances. Every change is written through to the saved values at once
// and announced to the on-screen counters. Scene object, single instance (the first created).
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/core/TypeBuilder.h"

class CoinManager : public tk::Component {
  TK_COMPONENT(CoinManager, tk::Component)
 public:
  static inline CoinManager* Instance = nullptr;
  ~CoinManager() override { if (Instance == this) Instance = nullptr; }  // also when never awoken
  // Raised with both balances as decimal text whenever either changes.
  static inline tk::Signal<std::string, std::string> onUpdate;

  int currentCoin = 1000;  // replaced by the saved balance when the manager is created
  int currentGem = 0;

  void Awake() override;
  void OnDestroy() override;

  int GetCoin() const { return currentCoin; }
  int GetGem() const { return currentGem; }
  // A negative amount spends: the spent coins count toward achievement 4. No bound is applied;
  // callers that spend check the balance first.
  void AddCoin(int amount);
  void AddGem(int amount);
  void UpdateCoin(int coin);
  void UpdateGem(int gem);
  void UpdateText();
  // Kept for the screens that call them; they change nothing.
  void Show(int) {}
  void Hide(int) {}
  void ShowGem(int) {}
  void HideGem(int) {}
};
