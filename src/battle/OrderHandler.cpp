#include "battle/OrderHandler.h"

#include "platform/core/TypeBuilder.h"

int OrderHandler::GetOrder(float y) {
  float v = (y + 4.0f) * 60.0f * 0.125f;
  return 70 - static_cast<int>(v);  // the cast truncates toward zero, also below zero
}

TK_REGISTER_STATICS(OrderHandler) { s.Op("GetOrder", &OrderHandler::GetOrder); }
