// LevelKind: the rules that differ between the kinds of level (pin, route, castle, rope, merge).
// Each kind answers every per-kind question here, in the one object it owns (each next to its map, in its mechanic's folder); the
// level map returns it (LevelMap::Kind) and the level context hands it to what the level
// contains. Nothing else asks which class a level map is.
// The objects are stateless singletons: hold a reference for as long as you like.
#pragma once
#include <vector>

#include "platform/core/Ref.h"

class CharacterGroup;

class LevelKind {
 public:
  // How the crowd registry ends a move once the fight is resolved: the grid levels' cheer,
  // re-plan and win check; the route levels' finish on the platforms; or nothing (the kind's own
  // mechanic decides).
  enum class MoveEnd { GridCheck, RouteFinish, Nothing };
  // What the player does in a level of the kind.
  enum class Input { Pins, Taps, Ropes, Board };
  // Where badges sit: above the figures, or in the castle band (drawn over the floors).
  enum class BadgeLook { Plain, Castle };
  enum class Outcome { GoesOn, Won, Lost };
  // Which hint a press of the hint button shows: none, the route's arrows, the merge board's,
  // the rope end and anchor to hook next.
  enum class HintSource { None, Route, Board, Ropes };

  virtual ~LevelKind() = default;
  // "pin", "route", "castle", "rope", "merge".
  virtual const char* Name() const = 0;
  virtual MoveEnd HowMoveEnds() const = 0;
  virtual Input TakesInput() const = 0;
  // The win rule, asked with every crowd still registered when a move has been resolved.
  virtual Outcome Judge(const std::vector<tk::Ref<CharacterGroup>>& groups) const = 0;
  virtual bool ShowsHintButton() const = 0;
  virtual HintSource Hints() const = 0;
  // Whether a play registers the level's hint with the hint manager when it starts.
  virtual bool RegistersHint() const { return false; }
  // Whether a play clears the spawned enemies and arrows of the spawner when it starts.
  virtual bool UsesSpawner() const { return false; }
  virtual BadgeLook Badges() const { return BadgeLook::Plain; }
  // Figures keep the height of what they stand on (castle floors).
  virtual bool FiguresFollowHeight() const { return false; }
  // Platforms set themselves up (arrows, travel counts, flags) and bosses stand on them.
  virtual bool UsesPlatforms() const { return false; }
  // Whether the map sets its level flags (boss, princess, dragon, chest) from its figures; else
  // they stay as authored.
  virtual bool ScansFigures() const { return true; }
  // Whether a play dresses its map in the level's ground theme (walls, field, details).
  virtual bool DressesGround() const { return false; }
  // Seconds between a loss and its report (a rewarded skip meanwhile turns it into a win).
  virtual float LoseWait() const { return 1.0f; }
  // Whether the map lives for the whole run (plays again on itself) instead of being loaded for
  // the level and destroyed when the player leaves it.
  virtual bool MapLivesForTheRun() const { return false; }
};
