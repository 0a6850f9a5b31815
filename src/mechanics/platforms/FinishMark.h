// FinishMark: the mark a level event shows where the route ends; it closes itself after 1 s.
// A scene component of a route level; Instance is set on start and cleared on destroy. On start
// it moves to its parent's origin and hides.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Animator.h"

class FinishMark : public tk::Component {
  TK_COMPONENT(FinishMark, tk::Component)
 public:
  static inline FinishMark* Instance = nullptr;
  ~FinishMark() override { if (Instance == this) Instance = nullptr; }  // also when never awoken
  tk::Ref<tk::Animator> anim;

  // Shows the mark and closes it 1 s later (level events only).
  void SetUp();
  // The closing animation ("Close").
  void Hide();
  // Switches the mark off at once.
  void Deactive();

  void Start() override;
  void OnDestroy() override;

 private:
  tk::Sequence DoClose();
};
