// LevelControl and LevelSelection: the level controller and the level catalogue as the level maps
// and the pieces of a level see them, so that the mechanics never include the flow above them.
// The game controller (flow/GameController) provides LevelControl and the catalogue
// (flow/LevelManager) provides LevelSelection when each registers as its single instance; each
// withdraws when it goes. Current() is null while nothing provides one (tests without the flow).
// Main thread.
#pragma once
#include "state/GameMode.h"

class LevelMap;

// Every provided interface: one provider at a time, the first to come; a provider that is not the
// current one withdraws without effect.
template <class I>
class ProvidedBy {
 public:
  static I* Current() { return current_; }
  static void Provide(I* provider) {
    if (!current_) current_ = provider;
  }
  static void Withdraw(const I* provider) {
    if (current_ == provider) current_ = nullptr;
  }

 private:
  static inline I* current_ = nullptr;
};

class LevelControl : public ProvidedBy<LevelControl> {
 public:
  virtual ~LevelControl() = default;
  // The play in progress: its level number and mode.
  virtual int PlayingLevel() const = 0;
  virtual GameMode PlayingMode() const = 0;
  // The input gate: the player may act on the level.
  virtual bool CanDrawPin() const = 0;
  virtual void SetCanDrawPin(bool value) = 0;
  // The latch: the current level has ended.
  virtual bool IsLevelDone() const = 0;
  // A rewarded skip is under way: the map wins without its wait.
  virtual bool IsInstantWin() const = 0;
  virtual void SetInstantWin(bool value) = 0;
  // The outcome of the play (the controller acts on the first only).
  virtual void FinishLevel() = 0;
  virtual void GameOver() = 0;
  // The map being played (the controller's catalogue), or null.
  virtual LevelMap* SelectedMap() const = 0;
};

class LevelSelection : public ProvidedBy<LevelSelection> {
 public:
  virtual ~LevelSelection() = default;
  // The map the catalogue chose last, or null.
  virtual LevelMap* SelectedMap() const = 0;
  // The chosen map of the current provider; null without one.
  static LevelMap* Map() { return Current() ? Current()->SelectedMap() : nullptr; }
};
