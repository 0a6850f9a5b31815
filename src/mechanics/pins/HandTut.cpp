// HandTut: the tutorial hand placed by the game; see HandTut.h.
#include "mechanics/pins/HandTut.h"

#include "platform/core/GameObject.h"

TK_REGISTER_COMPONENT(HandTut) {
  t.Op("SetUp", &HandTut::SetUp).Op("Hide", &HandTut::Hide);
}

void HandTut::Start() {
  Instance = this;
  Hide();
}

void HandTut::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void HandTut::SetUp(tk::Vec2 pos) {
  gameObject()->transform().SetLocalPosition(pos);
  gameObject()->SetActive(true);
}

void HandTut::Hide() { gameObject()->SetActive(false); }
