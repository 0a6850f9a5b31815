// MergeManager: the merge board.
// Bare until its subsystem is built: it registers its single instance and offers exactly the
// operations the game flow calls; each only logs at debug level and answers neutrally.
#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeInfo.h"

class MergeManager : public tk::Component {
  TK_COMPONENT(MergeManager, tk::Component)
 public:
  static inline MergeManager* Instance = nullptr;  // set on creation, cleared on destroy
  ~MergeManager() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  void Awake() override;
  void OnDestroy() override;

  // Initialises the board (the merge map's Init).
  void Init();
  // Sets the board up with one level's merge record (the merge map's SetUp); the record stays owned by the caller.
  void SetUp(const tk::Json& data);
};
