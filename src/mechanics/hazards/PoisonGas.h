// PoisonGas: a green cloud with bubbles. The first hero or enemy figure to step in poisons its
// crowd (CharacterGroup::OnPoison: the damage now, and half of it on every later route move until
// water cures it); the cloud fades. Single use; it occupies its route platform until used.
// A scene component with a trigger collider; main thread.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"

class PoisonGas : public tk::Component {
  TK_COMPONENT(PoisonGas, tk::Component)
 public:
  int damage = 10;
  bool isActive = true;
  tk::Ref<tk::GameObject> numberPanel;
  tk::Ref<tk::GameObject> cloud;  // the look that fades once used (optional)

  void Start() override;
  void OnTriggerEnter2D(tk::Collider2D* other) override;

 private:
  tk::Sequence DoOccupy();
  tk::Sequence DoFade();
};
