// Waits on another object's state: they resume when it says done, and one that runs out logs an
// error naming what it waited for and goes on, so that nothing waits for ever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/WaitFor.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"

namespace {
class Waiter : public tk::Component {
  TK_COMPONENT(Waiter, tk::Component)
 public:
  bool* flag = nullptr;
  bool finished = false, timedOut = false;
  tk::Sequence Run() {
    tk::Sequence wait = WaitFor(*this, [this] { return *flag; }, 1.0f, "the flag", &timedOut);
    co_await wait;
    finished = true;
  }
};
}  // namespace
TK_REGISTER_COMPONENT(Waiter) {}

TEST(WaitFor, ResumesWhenDoneAndGivesUpWithALoggedErrorAfterItsTimeOut) {
  struct Case { const char* name; float setAt; bool timedOut; float doneBy; };
  const Case cases[] = {{"set after 0.5 s", 0.5f, false, 0.55f}, {"never set", 99, true, 1.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tk::Scene scene;
    bool flag = false;
    auto* w = scene.CreateObject("Waiter")->AddComponent<Waiter>();
    w->flag = &flag;
    std::vector<std::string> errors;
    auto sink = tk::Log::SetSink([&](tk::LogLevel level, std::string_view, std::string_view text) {
      if (level == tk::LogLevel::Error) errors.emplace_back(text);
    });
    w->StartSequence(w->Run());
    float t = 0;
    for (; t < 2 && !w->finished; t += 1 / 60.f) {
      if (t >= c.setAt) flag = true;
      scene.Tick(1 / 60.f);
    }
    tk::Log::SetSink(sink);
    EXPECT_TRUE(w->finished);
    EXPECT_EQ(w->timedOut, c.timedOut);
    EXPECT_LE(t, c.doneBy);
    ASSERT_EQ(errors.size(), c.timedOut ? 1u : 0u);
    if (c.timedOut) {
      EXPECT_NE(errors[0].find("the flag"), std::string::npos) << errors[0];
    }
  }
}
