#include "ui/FinishEndlessPanel.h"

TK_REGISTER_COMPONENT(FinishEndlessPanel) { t.Op("SetUp", &FinishEndlessPanel::SetUp); }

void FinishEndlessPanel::Awake() {
  if (!Instance) Instance = this;
}

FinishEndlessPanel::~FinishEndlessPanel() {
  if (Instance == this) Instance = nullptr;
}

tk::Status FinishEndlessPanel::PostInit() {
  Instance = this;
  return {};
}

void FinishEndlessPanel::SetUp(std::string) { Show(); }
