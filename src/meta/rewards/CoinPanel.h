// CoinPanel: an on-screen coin or gem counter. It only displays: the wallet's balance when created
// and on every change the wallet announces (Wallet::onChanged), popping while visible. Lives with
// its screen; unsubscribes when destroyed.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

class CoinPanel : public tk::Component {
  TK_COMPONENT(CoinPanel, tk::Component)
 public:
  tk::Ref<tk::Text> coinText;              // the first Text below when unset
  tk::Ref<tk::GameObject> coinTransform;   // what pops; this object when unset
  bool isPersistant = true;                // Show / Hide leave a persistent counter alone
  bool isGem = false;

  void Awake() override;

  // The balances changed.
  void OnUpdate(int coin, int gem);
  // Shows / hides a counter that is not persistent.
  void Show();
  void Hide();

 private:
  tk::Sequence DoPop();
  tk::Connection walletChanged_;
  tk::SequenceId pop_ = 0;
};
