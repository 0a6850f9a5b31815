// The depth order shared by figures, graves, badges and scenery: lower on screen is drawn in front.
// Stateless; callable at any time.
#pragma once

class OrderHandler {
 public:
  // 70 − trunc((y + 4) × 60 × 0.125), in single precision, truncated toward zero.
  static int GetOrder(float y);
};
