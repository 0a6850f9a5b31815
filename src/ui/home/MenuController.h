// MenuController: owner of the home screen. When it starts it becomes Instance and initialises
// the home screen once (Home::PostInit); SetUp then sets up and shows it (the application root's
// SetUpHome, the result screens' way home). Scene object in the main scene; Instance is cleared
// when it is destroyed.
#pragma once
#include "ui/home/Home.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class MenuController : public tk::Component {
  TK_COMPONENT(MenuController, tk::Component)
 public:
  static inline MenuController* Instance = nullptr;
  ~MenuController() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  tk::Ref<Home> home;  // the home screen; found in the scene when unset

  void Start() override;
  void OnDestroy() override;
  // Home::SetUp then Home::Active; nothing without a home screen.
  void SetUp();
};
