// WaitFor: a sequence that waits until another object's state says `done`, for at most `timeout`
// game seconds. A wait that runs out logs an error naming `what` and the owner, and returns, so
// that nothing waits for ever on an object that went or a flag nobody clears.
//   tk::Sequence defeat = WaitFor(*this, [boss] { return !boss || boss->isDead; }, 30, "the defeat");
//   co_await defeat;
// Build it as a named sequence before awaiting it: GCC 12 may destroy temporaries of a co_await
// expression twice (here the predicate and its captures).
// The owner is the component whose sequence awaits it (its scene's clock is used). True when done.
#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

tk::Sequence WaitFor(tk::Component& owner, std::function<bool()> done, float timeout, std::string what,
                     bool* timedOut = nullptr);
