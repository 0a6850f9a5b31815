// SelectLevelPanel: the grid of normal (Block) levels, opened from the home screen on the page
// of the level to play, twelve levels a page. A press on an open level closes it and starts
// that level. Panel under the PanelManager; Instance set in PostInit; lives for the whole run.
#pragma once
#include "platform/core/Signal.h"
#include "meta/selection/LevelGrid.h"
#include "ui/framework/Panel.h"

class SelectLevelPanel : public Panel {
  TK_COMPONENT(SelectLevelPanel, Panel)
 public:
  static inline SelectLevelPanel* Instance = nullptr;
  ~SelectLevelPanel() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  tk::Ref<LevelGrid> grid;  // "Grid"

  tk::Status PostInit() override;
  void OnDestroy() override;
  // Opens the grid (nothing while the home screen is busy); marks the home screen busy.
  void SetUp();
  // Closes and frees the home screen's flags.
  void Close() override;
  // A press on open level index k (0-based): closes and starts Block level k + 1.
  void OnSelected(int k);
  void Next() { if (grid) grid->Next(); }
  void Previous() { if (grid) grid->Previous(); }
 private:
  // Answers the flow's requests for this screen (FlowScreens) while this is Instance.
  void AnswerFlow();
  tk::Connection flowAnswers_[1];
};
