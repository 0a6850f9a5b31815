// MapButton: one area of build mode's map. Refreshed whenever shown: open once the Block
// progress reaches unlockAtLevel (-1: not yet available). Scene object under the MapPanel.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class MapButton : public tk::Component {
  TK_COMPONENT(MapButton, tk::Component)
 public:
  int id = 0;
  int unlockAtLevel = 10;  // -1 = not yet available
  bool isUnlock = false;
  std::string unlockSprite = "art/ui/home/map_area.svg";
  std::string disableSprite = "art/ui/home/map_area_locked.svg";
  tk::Ref<tk::Image> image;         // this object's Image when unset
  tk::Ref<tk::Text> lockText;       // "LockText" child when unset
  tk::Ref<tk::GameObject> lockObj;  // "Lock" child when unset

  void OnEnable() override;
  void Refresh();
  // Open: closes the map. Locked: the message dialog with the lock text.
  void Select();
  // "/Common/ComingSoonText" for -1, else "/Common/UnlockAtText" followed by the level.
  std::string LockLine() const;
};
