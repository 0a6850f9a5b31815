// GroundManager: the ground theme of a level. Levels come in blocks of five; the theme index
// runs 0, 1, 0, 3, 4 over five blocks and repeats every 25 levels (index 2 is never used).
// A scene component of a level asset; Instance is set on creation and cleared on destroy. On
// start it switches on the decoration of its theme and tints the main ground.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"

class GroundManager : public tk::Component {
  TK_COMPONENT(GroundManager, tk::Component)
 public:
  static inline GroundManager* Instance = nullptr;
  ~GroundManager() override { if (Instance == this) Instance = nullptr; }  // also when never awoken
  std::vector<tk::Ref<tk::GameObject>> dirts;
  tk::Ref<tk::SpriteRenderer> mainGroundSR;
  std::vector<tk::Color> groundColors;          // per theme index
  std::vector<tk::Ref<tk::GameObject>> decoObjs;  // per theme index

  // The theme index of the level `asker` is in (level 0's outside a level). Any time.
  static int GetIndex(const tk::Component& asker);
  // The theme index of level `level` (1-based).
  static int IndexOf(int level);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
