// ModeButton: the home screen's entry to one extra mode. Refreshed whenever it is shown: open
// (its icon, the progress "done/P" and a pulsing badge while levels wait) or closed (the
// disabled icon and its unlock level, or "Coming soon" without any level). Scene object under
// the home screen's mode panel; lives as long as the home screen.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameMode.h"

class ModeButton : public tk::Component {
  TK_COMPONENT(ModeButton, tk::Component)
 public:
  GameMode mode = GameMode::Dungeon;
  tk::Ref<tk::Text> text;         // "Text" child when unset
  tk::Ref<tk::GameObject> notiObj;  // "Noti" child when unset
  bool canSelect = false;
  std::vector<std::string> iconSprites, disableSprites;  // by mode - 1
  std::string panelLockSprite = "art/ui/home/mode_panel_locked.svg";
  std::string panelUnlockSprite = "art/ui/home/mode_panel.svg";
  tk::Ref<tk::Image> iconImg;     // "Icon" child when unset
  tk::Ref<tk::Image> panelImg;    // this object's Image when unset
  float phase = 0;

  // Rewrites the look from the saved progress; runs on every enable.
  void Refresh();
  // The press: the extra-mode grid for Dungeon and Dig with levels, else the end-of-content
  // notice.
  void Select();
  // The progress text of an open mode: done and playable padded to two digits ("03/05").
  static std::string ProgressText(int done, int playable);
  // The text of a closed mode: "<sprite=4>Lv.12", or the coming-soon text without levels.
  static std::string LockedText(GameMode mode);

  void OnEnable() override;
  void Update() override;

 private:
  void Bind();
  bool pulse_ = false;
};
