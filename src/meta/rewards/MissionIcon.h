// MissionIcon: one of the five stops of the mission strip: a plate (`panelImg`) showing whether
// the level is played, to play now or still ahead, and the kind of level on it (`iconImg`).
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

class MissionIcon : public tk::Component {
  TK_COMPONENT(MissionIcon, tk::Component)
 public:
  std::string currentSprite = "art/ui/mission/plate_current.svg";
  std::string lockSprite = "art/ui/mission/plate_locked.svg";
  std::string unlockSprite = "art/ui/mission/plate_done.svg";
  tk::Ref<tk::Image> panelImg;  // this object's image when unset
  tk::Ref<tk::Image> iconImg;   // "Icon"

  void Set(const std::string& plate, const std::string& icon);
};
