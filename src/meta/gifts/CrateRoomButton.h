// CrateRoomButton: the home screen's crate button; opens the crate room.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class CrateRoomButton : public tk::Component {
  TK_COMPONENT(CrateRoomButton, tk::Component)
 public:
  void Open();
};
