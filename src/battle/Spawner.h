// Spawner: a pool of copies of a few authored template objects, one list per type (type 0: the
// arrow of the archers' volleys). 0.1 s after it starts it fills the pool gradually (one copy
// every six frames); Get hands out a switched-off copy, growing the pool when every copy is in
// use; the caller places it and switches it on, and switching it off gives it back.
// A scene component of the main scene; Instance is set on creation and cleared on destroy. The
// level maps offer it to their plays as the arrow source (LevelContext::Arrows: type 0).
#pragma once
#include <vector>

#include "battle/LevelContext.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"

class Spawner : public tk::Component, public LevelContext::Arrows {
  TK_COMPONENT(Spawner, tk::Component)
 public:
  static inline Spawner* Instance = nullptr;  // set on creation, cleared on destroy
  ~Spawner() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  std::vector<tk::Ref<tk::GameObject>> templates;  // one per type
  std::vector<int> defaultCounts{10};               // copies to prepare per type
  std::vector<std::vector<tk::Ref<tk::GameObject>>> stack;  // the pool, one list per type

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Starts DoInit (invoked by name 0.1 s after the start).
  virtual void Init();
  tk::Sequence DoInit();
  // Every pooled copy switched off (route and castle maps, at set-up).
  virtual void ClearAll();
  // A switched-off copy of `type` (−1: a random type); a new one when all are in use. Null when
  // there is no such template.
  tk::GameObject* Get(int type);
  // The copy at `index` of `type` when the list is that long, else as Get.
  tk::GameObject* GetAt(int index, int type);
  // The archers' arrow: Get(kArrow). Null (logged once) without an arrow template.
  tk::GameObject* TakeArrow() override;
  bool HasArrows() const { return !templates.empty() && templates[kArrow]; }
  static constexpr int kArrow = 0;

 private:
  tk::GameObject* AddCopy(int type);
  bool noArrowLogged_ = false;
};
