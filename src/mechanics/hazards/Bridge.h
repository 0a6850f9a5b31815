// Bridge: a wooden bridge a lever lowers. It is raised ("Close") on start and lowers ("Open")
// when activated: its deck eases from upright to flat, and an Animator on it, when authored, gets
// the triggers as well. The road it stands for opens through the lever's callback.
// A scene component; main thread.
#pragma once
#include "mechanics/hazards/IOnActivated.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Animator.h"

class Bridge : public tk::Component, public IOnActivated {
  TK_COMPONENT(Bridge, tk::Component)
 public:
  tk::Ref<tk::Animator> anim;     // optional
  tk::Ref<tk::GameObject> deck;   // the planks that lower (optional)
  bool isOpen = false;

  void OnActivated() override;
  void Start() override;

 private:
  tk::Sequence DoLower();
};
