/*
 * Start runs a single pass that initialises the listed panels first and the children after them.
 * Each panel's own initialised flag links the two loops, so a panel found by both is set up once.
 * A failed panel is logged and stays in `panels`, which keeps positions for GetPanel stable.
 */
#include "ui/framework/PanelManager.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(PanelManager) {
  t.Field("panels", &PanelManager::panels);
  t.Op("Init", &PanelManager::Init).Op("PanelCount", &PanelManager::PanelCount);
}

void PanelManager::Start() { Init(); }

void PanelManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PanelManager::InitOne(Panel& panel) {
  if (auto s = panel.Init(); !s) tk::Log::Error("ui", panel.gameObject()->name + "\n" + s.error().ToString());
}

void PanelManager::Init() {
  if (initialised_) return;
  initialised_ = true;
  Instance = this;
  for (auto& p : panels)
    if (p && !p->initialised()) InitOne(*p);
  for (auto& child : gameObject()->children()) {
    Panel* panel = child->GetComponent<Panel>();
    if (!panel) {
      tk::Log::Error("ui", child->Path() + ": a child of the panel registry without a Panel");
      continue;
    }
    // A panel also assigned in the file is not added or initialised a second time.
    if (panel->initialised()) continue;
    panels.emplace_back(panel);
    InitOne(*panel);
  }
}

Panel* PanelManager::GetPanel(int index) const {
  if (index < 0 || index >= int(panels.size())) return nullptr;
  // A destroyed panel keeps its slot and reads as null, so callers must test the result.
  return panels[index].get();
}
