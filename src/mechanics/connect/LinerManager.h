// LinerManager: the ropes registered since the last clear (each tinted by its registration
// order, so across rope levels played in a row the tints keep counting on), the one rope end being
// dragged, and the hint shown on a rope level.
// A plain singleton (not a scene object), made on first use by GetInstance and kept for the run;
// the merge map clears it when it sets up a level. Main thread only.
#pragma once
#include <vector>

#include "platform/core/Ref.h"

class ConnectNode;
class Liner;
class TopHook;
namespace tk { class GameObject; }

class LinerManager {
 public:
  static inline LinerManager* Instance = nullptr;  // set by the first GetInstance
  static LinerManager& GetInstance();

  std::vector<tk::Ref<Liner>> liners;  // registered since the last clear (gone ones read null)
  tk::Ref<TopHook> dragged;            // the end being dragged, if any

  // Tints the rope by the number registered so far, then adds it.
  void Register(Liner* liner);
  // Forgets every rope.
  void Clear();

  // A hint step: the end's index among the rope ends of its play (file order) times 100 plus the
  // anchor's index among the play's anchors; -1 outside a play.
  static int StepOf(const TopHook& hook, const ConnectNode& node);
  // Shows the hint of the play under `play` (its first step: the end and the anchor pulse); each
  // step hooked moves it on to the next. A step naming no end or anchor of the play is skipped.
  void ShowHint(tk::GameObject& play, const std::vector<int>& steps);
  // An end was hooked: the hint moves on when it was the step shown.
  void OnHooked(TopHook& hook, ConnectNode& node);

 private:
  void ShowStep(bool on);
  tk::Ref<tk::GameObject> hintPlay_;
  std::vector<int> hintSteps_;  // steps still to show; the first is shown
};
