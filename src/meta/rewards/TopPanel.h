// TopPanel: marks the bar along the top of a screen (the wallet and the home button of build
// mode). It has no behaviour of its own; the bar's children act.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class TopPanel : public tk::Component {
  TK_COMPONENT(TopPanel, tk::Component)
};
