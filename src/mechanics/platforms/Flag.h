// Flag: the banner on a platform telling who holds it, the heroes or an enemy boss.
// A scene component on a child of a Platform; hidden while nobody worth a flag holds it. A flag
// whose parent object's name contains "Group" (a flag carried by a crowd) hides itself on start.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"

class CharacterGroup;

class Flag : public tk::Component {
  TK_COMPONENT(Flag, tk::Component)
 public:
  tk::Ref<tk::SpriteRenderer> flagSR;
  std::string enemyFlagSprite, allyFragSprite;
  tk::Ref<tk::Animator> anim;  // "Switch" when the holder changes; found on creation if unset

  // The holder's sprite; a flag already up switches (animation), otherwise it is raised.
  void SetUp(bool isAlly);
  void SetUp(CharacterGroup* group);
  void Hide();
  bool IsShown() const;
  // Whether the flag shows the heroes' side (false for the enemy or when hidden).
  bool ShowsAlly() const;

  void Awake() override;
  void Start() override;

 private:
  bool ally_ = false;
};
