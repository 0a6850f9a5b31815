// GameUI_Build: the build screen, the island (a scroll area the player drags about; the mouse
// wheel scrolls it) with its lands, and the build heads-up: the coin and gem counters, the home
// button and the build button that opens the land list, with its notices and, until the list was
// opened once, a tutorial hand. The back key hides the hand when it shows, else goes home.
//
// Lifetime: a panel under the registry (assets/screens/GameUI_Build.json), single Instance from
// PostInit; the BuildModeController sits on the same object.
#pragma once
#include "meta/build/LandSpot.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/DialogPanel.h"

class GameUI_Build : public DialogPanel {
  TK_COMPONENT(GameUI_Build, DialogPanel)
 public:
  static inline GameUI_Build* Instance = nullptr;
  ~GameUI_Build() override { if (Instance == this) Instance = nullptr; }

  tk::Ref<tk::GameObject> upgradeNoticeObj;  // "Bottom/BuildButton/Notice"
  tk::Ref<tk::GameObject> buyNoticeObj;      // "Bottom/DecoButton/Notice"
  tk::Ref<tk::GameObject> handTut;           // "Bottom/Hand"
  tk::Ref<tk::GameObject> bottom;            // "Bottom"
  tk::Ref<tk::ScrollRect> island;            // "Island"

  tk::Status PostInit() override;
  void OnDisable() override;

  // Shows the screen with its notices (the controller's Show).
  void SetUp();
  void RefreshNotices();
  // The build button: the land list.
  void OpenBuildPanel();
  // The decoration button: the decoration strip.
  void OpenDecoPanel();
  // The home button.
  void GoHome();
  void OnBack() override;
  // Closes at once (the transition covers it).
  void HideNow();
  // Allows or stops dragging the island.
  void SetDrag(bool on);
  // Moves the island so that `spot` comes to the middle (0.2 of the way a frame, up to 1.5 s).
  void ScrollTo(LandSpot& spot);

 private:
  tk::Sequence DoScroll(tk::Vec2 target);
  tk::Vec2 start_{};
};
