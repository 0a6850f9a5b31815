// ArrowPool: the arrows of a level's volleys, made from prefabs/battle/Arrow as they are first
// needed and reused: an arrow back from its flight (inactive) is handed out again. It lives on the
// level map, beside the plays' level contexts, which offer it to the archers (LevelContext::Arrows).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/LevelContext.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class ArrowPool : public tk::Component, public LevelContext::Arrows {
  TK_COMPONENT(ArrowPool, tk::Component)
 public:
  static constexpr const char* kPrefab = "prefabs/battle/Arrow";
  std::vector<tk::Ref<tk::GameObject>> arrows;  // every arrow made, in the order made

  ~ArrowPool() override;
  // An inactive arrow, placed and shown by the caller; null (logged) when the prefab is missing.
  tk::GameObject* TakeArrow() override;
  // Every arrow back to the pool at once (a new play).
  void ReturnAll();

 private:
  std::unique_ptr<tk::GameObject> template_;
  bool loadFailed_ = false;
};
