// SelectionHandler: the answer of a tap target; see SelectionHandler.h.
#include "mechanics/pins/SelectionHandler.h"

#include "mechanics/levels/LevelControl.h"
#include "mechanics/levels/LevelMap.h"

TK_REGISTER_COMPONENT(SelectionHandler) {
  t.Field("isCorrect", &SelectionHandler::isCorrect);
  t.Op("Select", &SelectionHandler::Select);
}

void SelectionHandler::Select() {
  LevelMap* map = LevelSelection::Map();
  if (!map) return;
  if (isCorrect) map->Check();
  else map->Lose();
}
