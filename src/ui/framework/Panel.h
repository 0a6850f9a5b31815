// The base of every screen and pop-up. A panel is a scene object under the panel registry with an
// Animator for its open and close animations; each panel class keeps its single `Instance`,
// set in PostInit.
//
// Lifetime: the registry calls Init once at start-up (active or not); the panel then cycles
// through Show and Hide/Deactive and is never destroyed. Show plays the open sound, pushes the
// panel on the back-button stack and activates the object (its Animator then plays its default,
// opening state). Hide plays the close sound, takes it off the stack when on top and fires the
// "Close" trigger; the close animation is expected to end by calling Deactive (onFinish
// "Deactive" in the scene file). A panel without an Animator is deactivated by Hide at once.
// Subclasses that override Show, Hide, Close or Active keep calling the base.
#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Result.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Animator.h"
#include "ui/framework/IBack.h"

// The sounds the framework asks for; the game maps them to its sound table.
enum class PanelSound { Open, Close };

class Panel : public tk::Component, public IBack {
  TK_COMPONENT(Panel, tk::Component)
 public:
  tk::Ref<tk::Animator> ani;
  tk::Transform* _transform = nullptr;  // this panel's own transform, set by Init
  bool overrideBack = false;  // set before Show to re-enable the back key yourself (SetBack)

  // Plays a framework sound of a panel at a volume (0..1): the pop-up sounds of the sound manager
  // by default; tests replace it to listen (the panel tells them who played it).
  static std::function<void(const Panel& panel, PanelSound, float volume)> playSound;
  void PlaySound(PanelSound sound, float volume) const;

  virtual void Show();
  virtual void Hide();
  virtual void Deactive();
  virtual void Active();
  // Told by the ad scheduler that an interstitial it was handed has closed; nothing here.
  virtual void ShowAfterAd();
  virtual void Close();
  // Per class, called once by Init: at least sets the class's Instance; binds children by name
  // and returns an error naming what is missing.
  virtual tk::Status PostInit() = 0;
  void OnBack() override;
  // Takes the animator and the transform, then PostInit. Called once by the registry.
  tk::Status Init();
  bool initialised() const { return initialised_; }

 private:
  bool initialised_ = false;
};
