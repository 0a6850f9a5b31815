/*
 * Turns the object's current height into sorting orders for three lists of renderers, either once
 * when switched on or repeatedly from a countdown in scene time that Update runs.
 */
#include "battle/OrderChecker.h"

#include <cmath>

#include "battle/OrderHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

TK_REGISTER_COMPONENT(OrderChecker) {
  t.Field("srs", &OrderChecker::srs).Field("mrs", &OrderChecker::mrs).Field("texts", &OrderChecker::texts);
  t.Field("checkOnce", &OrderChecker::checkOnce).Field("sameOrder", &OrderChecker::sameOrder);
  t.Field("isFollowHeight", &OrderChecker::isFollowHeight).Field("addiction", &OrderChecker::addiction);
  t.Field("floor", &OrderChecker::floor).Field("order", &OrderChecker::order).Field("time", &OrderChecker::time);
  t.Op("Apply", &OrderChecker::Apply);
  t.Runtime({"time"});
}

void OrderChecker::OnEnable() {
  time = 0;  // the first check comes at once
  if (checkOnce) Apply();
}

void OrderChecker::Update() {
  if (checkOnce || !scene()) return;
  time -= scene()->time().deltaTime;
  if (time > 0) return;
  time = kInterval;
  Apply();
}

void OrderChecker::Apply() {
  const float y = transform().position().y;
  // With isFollowHeight, y = 0.5 truncates to 0, so floor is 3; GetOrder gives 37 and order
  // becomes 337. Sprite 2 then gets addiction + 335 and text 0 gets addiction + 338. Without the
  // flag, floor stays as set.
  if (isFollowHeight) floor = int(std::trunc(y)) + 3;
  order = floor * 100 + OrderHandler::GetOrder(y);
  const int step = sameOrder ? 0 : 1;
  for (size_t k = 0; k < srs.size(); ++k)
    if (srs[k]) srs[k]->SetSortingOrder(addiction + order - step * int(k));
  for (size_t k = 0; k < mrs.size(); ++k)
    if (mrs[k]) mrs[k]->SetSortingOrder(addiction + order - step * int(k));
  for (size_t k = 0; k < texts.size(); ++k)
    if (texts[k]) texts[k]->SetSortingOrder(addiction + order + 1 - step * int(k));
}
