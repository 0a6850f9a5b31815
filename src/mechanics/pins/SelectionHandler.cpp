// SelectionHandler: the answer of a tap target; see SelectionHandler.h.
#include "mechanics/pins/SelectionHandler.h"

#include "flow/LevelManager.h"
#include "mechanics/levels/LevelMap.h"

TK_REGISTER_COMPONENT(SelectionHandler) {
  t.Field("isCorrect", &SelectionHandler::isCorrect);
  t.Op("Select", &SelectionHandler::Select);
}

void SelectionHandler::Select() {
  LevelMap* map = LevelManager::Instance ? LevelManager::Instance->selectedLevelMap.get() : nullptr;
  if (!map) return;
  if (isCorrect) map->Check();
  else map->Lose();
}
