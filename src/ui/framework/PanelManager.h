// The registry of panels: the object all panels live under in the main scene. On its first
// frame it becomes Instance and initialises every panel once (active or not), so that each has
// registered its own Instance before anything opens it.
//
// Lifetime: one scene object; Instance is cleared when it is destroyed. Panels assigned to
// `panels` in the scene file come first; the panels found as children are appended in order.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "ui/framework/Panel.h"

class PanelManager : public tk::Component {
  TK_COMPONENT(PanelManager, tk::Component)
 public:
  static inline PanelManager* Instance = nullptr;
  ~PanelManager() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  std::vector<tk::Ref<Panel>> panels;

  // Runs once (from Start): Init of every listed panel, then of each child's Panel. A panel
  // whose Init fails is logged with its name and the error; the others go on.
  void Init();
  // The panel at a position of `panels` (null when out of range or destroyed).
  Panel* GetPanel(int index) const;
  int PanelCount() const { return int(panels.size()); }

  void Start() override;
  void OnDestroy() override;

 private:
  void InitOne(Panel& panel);
  bool initialised_ = false;
};
