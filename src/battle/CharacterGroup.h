// A crowd: the parent of one to five figures (the first is the leader) carrying the crowd's
// number. This is the first piece of the crowd class: the fields and operations the figures call
// (their group's armour and poison, reporting a stop, damage, growing by a taken-over figure).
// Fights, pickups, rescue, movement planning and the badge are added by the crowd work.
// Owned by its object; figures reach it through Ref<CharacterGroup>.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class Character;

class CharacterGroup : public tk::Component {
  TK_COMPONENT(CharacterGroup, tk::Component)
 public:
  int id = 0;
  int amount = 0;
  int shieldLevel = 0;
  int attackPower = 1;
  tk::Ref<tk::GameObject> characterTemplate;
  std::vector<tk::Ref<Character>> characters;  // hierarchy order; [0] is the leader
  bool isAlly = false;
  bool isMoving = false;
  bool isTied = false;
  bool isDead = false;
  bool isShield = false;
  bool canMove = true;
  bool isPoison = false;
  bool isDragon = false;
  bool isChest = false;
  int poisonDamage = 0;
  float range = 0.5f;

  // Told when the last walking figure of this group has stopped (the registry listens).
  static inline std::function<void(CharacterGroup*)> onGroupFinishedMoving;

  // Figures, dead ones included.
  int total() const { return static_cast<int>(characters.size()); }
  std::vector<tk::Ref<Character>>& GetList() { return characters; }
  Character* GetLeader() const;
  int GetPower() const { return attackPower >= 2 ? attackPower - 1 : 0; }

  // amount += total (the badge shows the change once the crowd has one).
  void AddHero(int total, int multiply);
  // Copies the template under this group at `pos`, appends and switches it on. Null without a
  // template.
  Character* AddHero(tk::Vec2 pos);
  // Adds a copy of the template at `other`'s place while the group has four figures or fewer.
  void AddHero(Character* other);
  // A figure has stopped; once none that is alive walks, the group fights (when isFight) and
  // reports to the registry.
  void OnFinishMoving(bool isFight);
  // Damage d (−1 halves): the number falls, the back figures die; a beaten ally loses the level.
  void OnExplode(int damage);
  // This group has reached `other`: every alive figure stops. (The outcome belongs to the
  // registry and the crowd work.)
  void OnCollide(CharacterGroup* other);

  // Group-wide actions on every alive figure, in list order.
  void Fight();
  void Win();
  void Lose();
  void Die();

  void Awake() override;
  void Start() override;

 private:
  template <class F>
  void ForEachAlive(F&& f);
  void CollectCharacters();
};
