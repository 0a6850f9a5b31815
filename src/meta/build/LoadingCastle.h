// LoadingCastle: the transition between the home screen and build mode: a cover with the castle
// fades in, the change happens behind it, and it fades out. A scene object that stays active
// (assets/screens/LoadingCastle.json, above the panels); single Instance from Awake.
#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"

class LoadingCastle : public tk::Component {
  TK_COMPONENT(LoadingCastle, tk::Component)
 public:
  static inline LoadingCastle* Instance = nullptr;
  ~LoadingCastle() override { if (Instance == this) Instance = nullptr; }
  float fadeSeconds = 0.3f;
  float holdSeconds = 0.4f;
  bool isRunning = false;

  void Awake() override;
  // Covers, calls `middle`, uncovers. A second run while one is under way is ignored.
  void Run(std::function<void()> middle);

 private:
  tk::Sequence DoRun(std::function<void()> middle);
  void SetCover(float alpha);
};
