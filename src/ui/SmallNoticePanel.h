// The small notice of a reached achievement: an icon, a line of text, a sound and fireworks. It
// stays out of the back-key stack (the back key passes to the dialog below) and closes itself
// when its authored animation ends.
//
// Lifetime: a panel under the registry (assets/screens/SmallNoticePanel.json).
#pragma once
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/DialogPanel.h"

class SmallNoticePanel : public DialogPanel {
  TK_COMPONENT(SmallNoticePanel, DialogPanel)
 public:
  static inline SmallNoticePanel* Instance = nullptr;

  tk::Ref<tk::Text> text;
  tk::Ref<tk::Image> iconImg;
  std::string clip = "sounds/level_up1";  // a clip reference of the sound table

  tk::Status PostInit() override;
  // Clears Instance (also for a panel that was never switched on, which gets no OnDestroy).
  ~SmallNoticePanel() override;

  // Shows `message` with the achievement's icon (an art path; empty keeps the current one).
  void SetUp(std::string message, std::string icon);
  // Activates without joining the back-key stack.
  void Active() override;
  // Close sound and the "Close" trigger only (it never was on the stack).
  void Hide() override;
  void OnBack() override {}
};
