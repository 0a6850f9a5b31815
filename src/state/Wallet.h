// Wallet: the one way coins and gems change. The balances live in the preference store: every
// payment is written there at once, held to the int range, and then announced by `onChanged` to
// whatever displays a balance (counters subscribe and unsubscribe when they go). A payment needs
// no display and no scene object. Static, single-threaded like the frame.
#pragma once
#include "platform/core/Signal.h"

class Wallet {
 public:
  // Raised after every change with both balances (coins, gems), already saved.
  static inline tk::Signal<int, int> onChanged;

  // The saved balances.
  static int Coins();
  static int Gems();
  // A negative amount spends: the spent coins count toward achievement 4. No floor is applied;
  // callers that spend check the balance first.
  static void AddCoins(int amount);
  static void AddGems(int amount);
  // Replaces a balance (restoring a rewound level's balances).
  static void SetCoins(int total);
  static void SetGems(int total);
  // Announces the current balances again (a display that missed them).
  static void Announce();
};
