// CastleManager: the row of castles of a castle level: the heroes' castle first, then the castles
// to take in turn. It slides the row so that the heroes' castle stands on the right and the next
// one on the left; when a castle is taken it slides on, and after the last it reports the win and
// brings the heroes back on top of their own castle.
// One per castle level (a scene component of the level asset, copied per play); its castles are
// its children. Floors and castles reach it through their parents; Instance only names the
// latest one for tests and tools. Main thread.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"

class Castle;
class Floor;

class CastleManager : public tk::Component {
  TK_COMPONENT(CastleManager, tk::Component)
 public:
  static inline CastleManager* Instance = nullptr;
  ~CastleManager() override { if (Instance == this) Instance = nullptr; }

  static constexpr tk::Vec2 kHeroSpot{1.5f, -3.0f};
  static constexpr tk::Vec2 kNextSpot{-1.5f, -3.0f};
  static constexpr tk::Vec2 kGoneSpot{10.0f, -3.0f};
  static constexpr tk::Vec2 kClosingSpot{0.0f, -3.0f};
  static constexpr tk::Vec2 kClosingAway{-6.0f, -3.0f};

  std::vector<tk::Ref<Castle>> castles;  // hierarchy order
  tk::Ref<Castle> allyCastle;
  int index = 0;

  // Moves on after a castle was taken: true when that was the last (the level is won and the
  // closing move starts), false when the row slides on.
  bool MoveToNext();
  Castle* GetAllyCastle() const { return allyCastle.get(); }
  Castle* GetNext() const;
  // Every floor of every castle, castles in order, floors bottom first (hint step ids).
  std::vector<Floor*> AllFloors() const;
  bool IsSliding() const { return IsRunning(slide_); }
  // Whether a floor tap would be taken now: input open and nothing moving (scripts wait on it).
  bool CanTap() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  tk::Sequence DoSlide();
  tk::Sequence DoClosing();
  tk::SequenceId slide_ = 0;
};
