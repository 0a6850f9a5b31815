// HanTutLevel1: the tutorial hand of Block level 1, shown only the first time the level is
// played. On start (in level 1 only) it hides its object when the saved key "FirstTutHand" is
// set; otherwise it sets the key and sends the analytics event "Tut_Level1_Version_<version>"
// (the version's dots as underscores) once.
// A scene component on the hand object of the level file; no fields.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class HanTutLevel1 : public tk::Component {
  TK_COMPONENT(HanTutLevel1, tk::Component)
 public:
  void Start() override;
  // "Tut_Level1_Version_" + the version with every "." replaced by "_".
  static std::string EventName(std::string_view version);
};
