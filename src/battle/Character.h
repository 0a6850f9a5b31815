// One animated figure on the battlefield. It shows each action of a fight as a named skeletal
// animation on track 0, walks (straight to a point, along a path, or behind its leader), keeps
// its depth order, turns around idly, and dies: vanishes in a puff, leaves a grave (its child at
// index 2), or is taken over by the winning crowd. Kinds derive from it and differ in the names
// they play. Owned by its object; a crowd (CharacterGroup) above it in the tree owns it logically.
//
// Life: Awake caches the body, group and animation; two frames after Start, StartUp runs; Update
// does nothing while isDead. Switching the object off resets the grave and revives the body.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "battle/FigureKind.h"
#include "battle/IMapObject.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

class CharacterGroup;
class Grave;

class Character : public tk::Component, public IMapObject {
  TK_COMPONENT(Character, tk::Component)
 public:
  tk::Ref<tk::Rigidbody2D> rb2d;
  tk::Ref<CharacterGroup> group;
  tk::Ref<tk::SkeletonAnimation> anim;
  bool isTied = false;
  bool isDead = false;
  bool isBoss = false;
  bool isPrincess = false;
  bool isDragon = false;
  bool isArcher = false;
  // The tag the level map's kind scan reads in place of the object's tag; empty: the object's.
  // A boss's object keeps "Goblin" for contacts and says "Boss" here.
  std::string kindTag;
  // Decided once when the figure wakes, from the tag, kindTag and flags above (FigureKind.h).
  FigureKind kind = FigureKind::Other;
  FigureSide side = FigureSide::Neutral;
  // The kind the authored data gives: what Awake decides, for trees that never wake (the tools).
  FigureKind AuthoredKind() const;
  // Sets kind and side from the authored data; every kind's Awake calls it first.
  void DecideKind();
  int shieldLevel = 0;
  int multiplyLevel = 0;
  tk::Color pathColor = tk::Color::White();
  tk::Ref<tk::Renderer> mr;
  tk::Vec2 scale{1, 1};
  tk::Ref<tk::GameObject> animTransform;
  tk::Vec2 toScale{1, 1};
  std::function<void(bool)> moveCallback;
  bool isMoveToPos = false;
  tk::Vec2 moveToPosPosition;
  float moveToPosSpeed = 2.5f;
  float radius = 0.03f;
  std::vector<tk::Vec2> targetPoints;
  int current = 0;
  int length = 0;
  float currentDistance = 0;
  bool isFollowing = false;
  tk::Ref<tk::GameObject> target;
  tk::Ref<Character> leader;
  bool isFight = false;
  bool isFinal = false;
  bool canPlaySFX = true;
  tk::Vec2 currentPoint;
  tk::Vec2 movePos;
  float t = 0;
  float checkTargetTime = 0.5f;
  int min = 20;
  int order = 50;
  int floor = 0;
  float time = 0;
  float turnAroundTimer = 3;
  float flipTimer = 0;
  bool isSettingScale = false;
  bool isFollowHeight = false;
  tk::Vec2 trace;
  // The way this figure walked in its current walk (points kTrailStep apart), for its followers;
  // cleared when a new walk starts. A follower's next point of its leader's trail.
  std::vector<tk::Vec2> trail;
  size_t trailIndex = 0;
  static constexpr float kTrailStep = 0.1f;
  static constexpr float kTrailReached = 0.15f;  // a trail point this near counts as passed
  static constexpr float kFollowGap = 0.45f;     // nearer its leader, a follower heads for it
  static constexpr float kFollowMinSpeed = 1.5f;
  static constexpr float kKeepDynamic = 0.3f;    // beside its leader once, dynamic to kFollowGap + this
  static constexpr float kLeftBehind = 0.9f;   // farther, a follower told to stop walks on first
  static constexpr float kCatchUpTime = 2.5f;  // s a stopped follower may walk on to its leader
  float catchUpLeft = 0;

  // Virtual operations (kinds override them; see each kind's header).
  // Taken over by the winner `other`: vanishes and reappears in the winning crowd.
  virtual void Kill(CharacterGroup* other);
  // Death, once: hit effect, then after 1 s a poof and the grave (or switched off).
  virtual void OnDie();
  virtual void MarkPoison();
  virtual void Cure();
  // Plays the death animation and calls OnDie(); `anim` is always "default" and unread.
  virtual void Die(std::string anim) = 0;
  void Awake() override;
  // Runs two frames after Start (facing, idle animation, group's armour and poison).
  virtual void StartUp();
  virtual void Run();
  virtual void Lose();
  virtual void ReadyFight();
  virtual void Rescue();
  virtual void Idle();
  virtual void Fight();
  virtual void DrawBow();
  virtual void Shock();
  virtual void Win();
  virtual void Joy();
  // Walks along `points` (the first is replaced by the current position); `target` re-plans.
  virtual void FollowPoint(std::vector<tk::Vec2> points, tk::GameObject* target);
  // Follows `character` until the group stops this figure.
  virtual void FollowPoint(Character* character);
  // Back to standing with the animation shown (grave hidden).
  virtual void Clear();
  void Update() override;
  // What a contact with another collider would mean; the engine's contacts do not call it.
  virtual void OnCollide(const tk::Collision2D& contact);

  // Non-virtual operations.
  void SetScale(float s);
  tk::SkeletonAnimation* GetAnim() const { return anim.get(); }
  tk::Transform& GetTransform();
  tk::Vec2 GetTrace();
  // Straight walk to `pos` at `speed`; `callback(true)` on arrival within `radius`.
  void MoveToPosition(tk::Vec2 pos, float speed, std::function<void(bool)> callback, float radius);
  void ChangeDestination(tk::Vec2 pos) { moveToPosPosition = pos; }
  // Idle, stop walking, and report to the group.
  void Stop();
  // The same without telling the group.
  void Stop2();
  void SetFinal() { isFinal = true; }
  void ResetSFX() { canPlaySFX = true; }
  void OnExplode(int damage);
  void Disappear();
  void Disappear2();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // +1 or −1: the sign of the local x scale.
  int Facing() const;
  // Sets the whole local scale to (facing, 1).
  void SetFacing(int facing);
  // Faces a point by the walking rule: turns only when the point is on the other side.
  void FacePoint(tk::Vec2 pos);
  // Plays the named animation on track 0 (the castle moves' "jump", "land", "attack9", ...).
  void PlayAnimation(const std::string& name, bool loop) { Play(name, loop); }

 protected:
  // Plays on track 0, replacing the current animation.
  void Play(const std::string& name, bool loop);
  // Queues behind the current animation, with no extra delay.
  void Queue(const std::string& name, bool loop);
  bool HasAnim() const { return static_cast<bool>(anim); }
  void SetBodyKinematicAtRest();
  void SetBodyDynamicAtRest();
  void SetCircleCollider(bool on);
  Grave* FindGrave() const;
  void ResetGrave();
  // The animation object (the object of `anim`).
  tk::GameObject* AnimObject() const;
  tk::Vec2 Position() const;
  // Achievement counter `index` += 1 (skipped, with a log, when no preference store is open).
  static void AddAchievementProgress(int index);
  static int Draw(int a, int b);  // the game's integer draw over [a, b)

  tk::Sequence DoStartUp();
  tk::Sequence DoDie();
  tk::Sequence DoKill(tk::Ref<CharacterGroup> other);

 private:
  void StepDepthOrder(float dt);
  void StepIdleTurn(float dt);
  void StepStraightWalk(float dt);
  void StepFollowLeader(float dt);
  void RecordTrail();
  void StepFollowPath(float dt);
  void ReplanPath();
  tk::Transform* transform_ = nullptr;
};

// "text" followed by the number in decimal.
std::string NameWithNumber(const std::string& text, int n);
