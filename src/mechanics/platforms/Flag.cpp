// The banner of a platform's holder; see Flag.h.
#include "mechanics/platforms/Flag.h"

#include "battle/CharacterGroup.h"
#include "platform/core/GameObject.h"

TK_REGISTER_COMPONENT(Flag) {
  t.Field("flagSR", &Flag::flagSR).Field("enemyFlagSprite", &Flag::enemyFlagSprite);
  t.Field("allyFragSprite", &Flag::allyFragSprite).Field("anim", &Flag::anim);
  t.Op("Hide", &Flag::Hide).Op("IsShown", &Flag::IsShown).Op("ShowsAlly", &Flag::ShowsAlly);
  t.Op("SetUp", static_cast<void (Flag::*)(bool)>(&Flag::SetUp));
}

void Flag::Awake() {
  if (!flagSR) flagSR = gameObject()->GetComponentInChildren<tk::SpriteRenderer>(true);
  if (!anim) anim = gameObject()->GetComponent<tk::Animator>();
}

// Only the direct parent's name is tested, and any position of "Group" in it counts.
void Flag::Start() {
  tk::GameObject* parent = gameObject()->parent();
  if (parent && parent->name.find("Group") != std::string::npos) Hide();
}

void Flag::SetUp(bool isAlly) {
  ally_ = isAlly;
  // The sprite is set before the branch, so both a switch and a raise show the new side. A flag
  // already up gets the "Switch" trigger even when the side has not changed.
  if (flagSR) flagSR->SetSprite(isAlly ? allyFragSprite : enemyFlagSprite);
  if (IsShown()) {
    if (anim) anim->SetTrigger("Switch");
  } else {
    gameObject()->SetActive(true);
  }
}

void Flag::SetUp(CharacterGroup* group) {
  // A null group leaves the flag as it is.
  if (group) SetUp(group->isAlly);
}

void Flag::Hide() { gameObject()->SetActive(false); }

bool Flag::IsShown() const { return gameObject()->activeSelf(); }

// ally_ keeps its value through Hide, so visibility has to be tested as well.
bool Flag::ShowsAlly() const { return IsShown() && ally_; }
