// Signal connections: they end with their holder, survive their signal, and may be ended (or
// made) while the signal is being raised.
#include "platform/core/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

TEST(Signal, AConnectionEndsWhenItsHolderGoesAndMovesWithoutEnding) {
  tk::Signal<int> signal;
  Calls calls;
  {
    tk::Connection held = signal.Connect([&](int n) { calls.push_back("held " + std::to_string(n)); });
    // The subscription passes to moved and is not doubled, so the raise below logs one call.
    tk::Connection moved = std::move(held);
    EXPECT_FALSE(held.Connected());
    EXPECT_TRUE(moved.Connected());
    signal.Raise(1);
    tk::Connection replaced = signal.Connect([&](int) { calls.push_back("replaced"); });
    replaced = signal.Connect([&](int) { calls.push_back("replacement"); });  // ends the first
    signal.Raise(2);
  }
  // Leaving the scope destroyed moved and replaced, which ended both subscriptions, so nothing is
  // added.
  signal.Raise(3);
  EXPECT_EQ(calls, (Calls{"held 1", "held 2", "replacement"}));
  EXPECT_EQ(signal.Count(), 0u);
}

TEST(Signal, AConnectionOutlivesItsSignal) {
  tk::Connection kept;
  {
    tk::Signal<> signal;
    kept = signal.Connect([] {});
    EXPECT_TRUE(kept.Connected());
  }
  EXPECT_FALSE(kept.Connected());
  kept.Disconnect();  // does nothing, safely
  tk::Signal<> cleared;
  tk::Connection c = cleared.Connect([] {});
  cleared.Clear();
  EXPECT_EQ(cleared.Count(), 0u);
  EXPECT_FALSE(c.Connected()) << "a cleared subscription no longer stands";
}

TEST(Signal, CallsEndingOrMakingConnectionsMidRaiseTakeEffectAtOnceOrNextRound) {
  tk::Signal<> signal;
  Calls calls;
  // Declared ahead of the lambdas that capture them by reference; each is filled in after the
  // lambda that names it is made.
  tk::Connection self, later, added;
  tk::Connection first = signal.Connect([&] {
    calls.push_back("first");
    later.Disconnect();
  });
  self = signal.Connect([&] {
    calls.push_back("self");
    self.Disconnect();
    added = signal.Connect([&] { calls.push_back("added"); });
  });
  later = signal.Connect([&] { calls.push_back("later"); });
  // later loses its connection before its turn and is skipped in this very round, while added,
  // connected mid-round, waits for the next.
  signal.Raise();
  EXPECT_EQ(calls, (Calls{"first", "self"}));
  calls.clear();
  signal.Raise();
  EXPECT_EQ(calls, (Calls{"first", "added"}));
}

TEST(Signal, ACallMayDestroyTheSignalAndItsOwnConnectionHolder) {
  // Held by pointers so that the call can destroy both while it runs.
  auto signal = std::make_unique<tk::Signal<>>();
  auto holder = std::make_unique<tk::Connection>();
  Calls calls;
  *holder = signal->Connect([&] {
    calls.push_back("one");
    // The next line still reads the lambda's captures, so Raise has to keep the callable alive
    // until it returns, even with its connection and signal gone.
    holder.reset();  // the running call's own connection goes
    signal.reset();  // and the signal itself
  });
  tk::Connection second = signal->Connect([&] { calls.push_back("two"); });
  signal->Raise();
  EXPECT_EQ(calls, (Calls{"one"})) << "the rest of a destroyed signal's round is skipped";
  EXPECT_FALSE(second.Connected());
}

}  // namespace
