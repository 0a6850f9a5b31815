// A crowd's number badge: a background sprite and the number text floating beside the leader,
// bobbing gently. It rewrites the number and pulses on every change of the crowd's amount and
// shows the change on its pop-up text. Captives read "+N", dragons "-N". A descendant of its
// crowd's object, owned by it; registered by the crowd at set-up (switched off for pickups).
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

class CharacterGroup;
class DamagePopUpText;
class ParticlePuff;

class NumberInfo : public tk::Component {
  TK_COMPONENT(NumberInfo, tk::Component)
 public:
  tk::Ref<tk::TextMesh> numberText;
  tk::Ref<tk::GameObject> _transform;  // its own object (cached at Register)
  tk::Ref<CharacterGroup> group;
  tk::Vec2 offset{0.45f, 0.75f};  // from the leader
  tk::Vec2 floatVector;           // the bob; only y changes
  tk::Ref<tk::SpriteRenderer> sr;
  std::string normalSprite, bossSprite;
  tk::Ref<tk::GameObject> target;  // the leader's object
  int current = 0;
  tk::Ref<DamagePopUpText> damagePopUp;
  tk::Ref<ParticlePuff> ps;
  float a = 0;  // bob phase, radians

  // The badge text of a group: a prefix ("-" for a dragon, "+" for a captive ally) and amount.
  static std::string TextFor(const CharacterGroup& group);
  // Sets the badge up for `group`, or switches it off for null (pickups) or a group without a
  // leader. Called once by the crowd's set-up.
  void Register(CharacterGroup* group);
  // Before the crowd sets up (one frame after it starts): the number it will show, read from its
  // amount and its leader's tag, so that no frame shows the template's text; hidden for the crowds
  // whose badge set-up hides it (pickups, a princess). Called when the crowd is created.
  void Preview(const CharacterGroup& group);
  // Shows the group's amount and pulses; a non-zero delta shows the change on the pop-up.
  void Refresh(int delta, int multiply);
  void Show();
  // Switches the badge off (its pop-up with it).
  void Hide();
  // Follows the alive figure with the greatest local x.
  void FindTarget();
  // The alternative change animation: shrink, the change, wobble, the amount.
  tk::Sequence DoPopUp2(int delta);

  void Update() override;

 private:
  bool castleBand_ = false;  // castle levels: the badge keeps to the screen's side of its crowd
  tk::Sequence DoPopUp();
  void SetTextScale(float s);
  tk::SequenceId pulse_{};
};
