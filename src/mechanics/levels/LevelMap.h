// LevelMap: the base of every playable level map. A level map owns one level: its authored map
// (kept inactive), the live copy being played, the kind of level found from its figures, and the
// turning of the mechanics' win and loss reports into GameController::FinishLevel / GameOver.
// Lifetime: a loaded map lives from the moment the catalogue selects its level until another
// level is chosen or the player goes home; each SetUp replaces the live copy.
#pragma once
#include "battle/LevelContext.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

class LevelMap : public tk::Component, public LevelContext::Host {
  TK_COMPONENT(LevelMap, tk::Component)
 public:
  int level = -1;                          // level of the last SetUp
  tk::Ref<tk::GameObject> content;         // the live copy being played
  tk::Ref<tk::GameObject> tempMap;         // the authored map: first child, kept inactive
  tk::Ref<tk::GameObject> dynamicObj;      // the authored map's child "Dynamic", if any
  tk::Ref<tk::GameObject> dynamicContent;  // first child of the live copy (the figures)
  bool isAttached = false;
  tk::Ref<tk::GameObject> hero;            // optional figure that cheers on a skipped win
  bool isBossLevel = true;
  bool isDragonLevel = false;
  bool isChestLevel = false;
  bool isPrincess = false;
  bool isMonster = false;
  bool isHintShown = false;
  int t = 0;  // live copies made so far; names the next one ("map" + t)
  bool isInit = false;
  bool isFinished = false;  // latch: this play already reported a win or a loss

  // Whether an object is a figure for the kind scan: it carries a Character.
  static bool IsFigure(const tk::GameObject& object);

  // The kind of level this map plays: every per-kind rule (each next to its map, in its mechanic's folder). A bare LevelMap plays
  // as a pin level.
  const LevelKind& Kind() const override;
  // The level context of the play now running (on the live copy, or on this object when the
  // kind has no copy); null before the first play.
  LevelContext* Context() const { return context_.get(); }

  // LevelContext::Host: what the contents of a play ask of their level.
  int CurrentLevel() const override;
  LevelContext::Flags LevelFlags() const override { return {isBossLevel, isPrincess, isDragonLevel}; }
  void ReportWin() override { Finish(); }
  void ReportLoss() override { Lose(); }
  bool IsLevelDone() const override;
  bool HasEnded() const override { return IsLevelDone() || isFinished; }
  void SetCanDrawPin(bool value) override;
  bool IsBlockMode() const override;

  // Pins call it when the player releases a pin.
  virtual void OnDrag() {}
  virtual void ShowHint() {}
  // Makes a live copy of `source` (the authored map) under this object: content, dynamicContent.
  virtual void Attach(tk::GameObject* source);
  // Called by the catalogue once the map is selected, before SetUp.
  virtual void Init();
  // A mechanic counts one defeated enemy.
  virtual void Check() {}
  // The heroes have won / lost this play. Only the first report of a play counts.
  virtual void Finish();
  virtual void Lose();
  // Starts a play of `level` (the catalogue, after Init).
  virtual void SetUp(int level);
  virtual void Show();
  // Leaves the level: the map object is deactivated (it stops its timed sequences).
  virtual void Deactive();
  void Active();

 protected:
  // Takes the first child as tempMap and its "Dynamic" child as dynamicObj (both deactivated).
  // False (logged) when the level object has no child.
  bool TakeAuthoredMap();
  // Steps 2-3 of Attach: the named copy, dynamicContent, isAttached. Null when nothing to copy.
  tk::GameObject* MakeLiveCopy(tk::GameObject* source);
  // The object of the live copy that stands where `authored` stands in `source` (same path of
  // names); `authored` itself when it is not inside `source` or the copy lacks it.
  tk::GameObject* InLiveCopy(tk::GameObject* authored, const tk::GameObject* source);
  // Sets the kind flags from the figures under dynamicContent (inactive ones included).
  void ScanFigures();
  // Puts a fresh level context on `play` (the live copy, or this object) with this map, the
  // heads-up panel and the arrows as its collaborators; the previous play's context is retired.
  LevelContext* ProvideContext(tk::GameObject* play);
  // Retires the running play's context (its copy is going).
  void RetireContext();
  // The loss, reported to the level controller after the kind's wait; a rewarded skip taken
  // during the wait turns it into a win. Started by Lose().
  tk::Sequence DoLose();

 private:
  tk::Ref<LevelContext> context_;
};
