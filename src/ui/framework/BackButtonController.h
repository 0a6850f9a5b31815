// The device back key (Escape): closes the panel on top of a stack of open panels.
// Opening a panel pushes it and switches the key off for 1 s (or, when the panel asked to do it
// itself, until it calls SetBack); accepted presses are at least timeBetweenBack apart.
// Both delays run on real time, so the key keeps working while the game is paused.
//
// Lifetime: one scene object in the main scene; Instance is set when it awakes and cleared
// when it is destroyed. Entries whose component has been destroyed are dropped from the stack.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "ui/framework/IBack.h"

class BackButtonController : public tk::Component {
  TK_COMPONENT(BackButtonController, tk::Component)
 public:
  static inline BackButtonController* Instance = nullptr;
  ~BackButtonController() override { if (Instance == this) Instance = nullptr; }  // also when never awoken
  static constexpr float kBackLockSeconds = 1.0f;

  bool canBack = true;
  float timeBetweenBack = 0.5f;
  float timer = 0;

  // Pushes `panel` unless it is already on the stack, and switches the back key off; unless
  // setBackManually, it comes back on after 1 s (a later Register restarts that wait).
  void Register(IBack* panel, bool setBackManually);
  // Pops `panel` only when it is on top; one deeper in the stack stays until it comes on top.
  void UnRegister(IBack* panel);
  void SetBack() { canBack = true; }
  // Pops the top and calls its OnBack; with the stack empty, the fallback's OnBack.
  void Back();
  // What the back key does when no panel is open (the home screen's quit question, a level's
  // pause menu); `owner` is the component implementing it (forgotten when it is destroyed).
  void SetFallback(IBack* back, tk::Component* owner);

  // The stack, bottom first.
  std::vector<IBack*> Stack() const;
  IBack* Top() const;
  int StackSize() const { return int(Stack().size()); }
  bool Contains(IBack* panel) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Entry {
    IBack* back = nullptr;
    tk::Ref<tk::Component> owner;  // the implementing component, when there is one
    bool owned = false;
    bool alive() const { return back && (!owned || owner); }
  };
  void Prune();
  tk::Sequence DoSetBack();

  std::vector<Entry> stack_;
  Entry fallback_;
  tk::SequenceId setBackRun_{};
};
