// The dialogs that hold a level's input: asked by hold, read live from the dialog's own flag, and
// forgotten when the dialog goes.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "ui/framework/InputHolds.h"

class HoldTestDialog : public tk::Component {
  TK_COMPONENT(HoldTestDialog, tk::Component)
 public:
  bool showing = false;
};

TK_REGISTER_COMPONENT(HoldTestDialog) {}

namespace {

TEST(InputHolds, AnswersByHoldFromTheLiveFlagUntilTheDialogGoes) {
  using H = InputHolds::Hold;
  tk::Scene scene;
  scene.MakeCurrent();
  auto* message = scene.CreateObject("Message")->AddComponent<HoldTestDialog>();
  auto* rewind = scene.CreateObject("Rewind")->AddComponent<HoldTestDialog>();
  InputHolds::Add(*message, message->showing, H::Message);
  InputHolds::Add(*rewind, rewind->showing, H::Rewind);
  EXPECT_FALSE(InputHolds::Any({H::Message, H::Rewind}));

  rewind->showing = true;
  EXPECT_FALSE(InputHolds::Any({H::Message, H::NoInternet}));
  EXPECT_TRUE(InputHolds::Any({H::Rewind}));

  message->showing = true;
  tk::Component::Destroy(message->gameObject());
  scene.Tick(1 / 60.f);
  EXPECT_FALSE(InputHolds::Any({H::Message}));  // gone, though its last flag said showing
  InputHolds::Remove(*rewind);
  EXPECT_FALSE(InputHolds::Any({H::Rewind}));
}

}  // namespace
