// BuildModePanel: the land list of build mode, one BuildInfoRow a land ("Box/Rows/Row<i>"). It
// stops dragging the island while open; opening or upgrading a land closes it and the island
// moves to the new house as it rises.
//
// Lifetime: a panel under the registry (assets/screens/BuildModePanel.json), single Instance.
#pragma once
#include <vector>

#include "meta/build/BuildInfoRow.h"
#include "platform/core/Ref.h"
#include "ui/DialogPanel.h"

class BuildModePanel : public DialogPanel {
  TK_COMPONENT(BuildModePanel, DialogPanel)
 public:
  static inline BuildModePanel* Instance = nullptr;
  ~BuildModePanel() override { if (Instance == this) Instance = nullptr; }

  std::vector<tk::Ref<BuildInfoRow>> rows;
  tk::Ref<tk::GameObject> handTut;  // "Box/Hand": until the first land is opened
  bool isInit = false;

  tk::Status PostInit() override;
  // The build heads-up's button.
  void SetUp();
  // A land was opened or upgraded: closes with dragging still off (the build animation frees it).
  void AfterBuild();
  void Deactive() override;

 private:
  bool built_ = false;
};
