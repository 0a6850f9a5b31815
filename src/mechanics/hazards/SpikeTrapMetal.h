// SpikeTrapMetal: metal spikes a lever raises and lowers. While raised and armed, the first hero or
// enemy figure to step in gives its crowd `damage` 0.2 s later; then the trap is harmless until
// the move has finished, when it re-arms (if still raised); the crowd it struck is spared until
// its leader has left the trap. OnActivated (a lever) toggles it.
// A scene component with a circle trigger (`cc`) and Spike children; main thread.
#pragma once
#include "platform/core/Signal.h"
#include <string>
#include <vector>

#include "mechanics/hazards/IOnActivated.h"
#include "mechanics/hazards/Spike.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/CircleCollider2D.h"

class CharacterGroup;

class SpikeTrapMetal : public tk::Component, public IOnActivated {
  TK_COMPONENT(SpikeTrapMetal, tk::Component)
 public:
  int damage = 30;
  bool isActive = true;      // armed
  bool isActivated = true;   // spikes raised
  std::vector<tk::Ref<Spike>> spikes;  // found among the children on start
  tk::Ref<tk::CircleCollider2D> cc;
  std::string slashSFX = "slice";
  tk::Ref<tk::GameObject> numberPanel;

  void OnActivated() override;
  void Show();
  void Hide();
  // The end of a move: armed again exactly when raised.
  void OnFinish();

  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter2D(tk::Collider2D* other) override;
  void OnTriggerExit2D(tk::Collider2D* other) override;

 private:
  tk::Sequence DoSubscribe();
  tk::Sequence DoStrike(tk::Ref<CharacterGroup> group);
  tk::Connection connection_;
  // The crowd struck last: on route levels the move ends when its leader arrives, while the
  // others still walk in; they stay unharmed until the leader has walked off the trap again.
  tk::Ref<CharacterGroup> resting_;
};
