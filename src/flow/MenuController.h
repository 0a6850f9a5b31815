// MenuController: owner of the home screen.
// Bare until the home screen is built: it registers its single instance when it starts and
// forwards SetUp to the home screen (Home::SetUp then Home::Active).
#pragma once
#include "flow/Home.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class MenuController : public tk::Component {
  TK_COMPONENT(MenuController, tk::Component)
 public:
  static inline MenuController* Instance = nullptr;  // set when it starts, cleared on destroy

  tk::Ref<Home> home;  // the home screen (Home::Instance when unset)

  void Start() override;
  void OnDestroy() override;
  // Sets up and shows the home screen (the application root's SetUpHome).
  void SetUp();
};
