// BuildInfoRow: one land in the land list: its house now and next, four stars for its level, the
// gem price and the open or upgrade button (a finished land shows its last house instead).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

class BuildInfoRow : public tk::Component {
  TK_COMPONENT(BuildInfoRow, tk::Component)
 public:
  int id = 0;
  // Redraws the row from the saved level.
  void SetUp(int landId);
  // The open and upgrade buttons.
  void Buy();
  void Upgrade();
};
