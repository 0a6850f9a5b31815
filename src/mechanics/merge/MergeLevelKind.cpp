/*
 * Supplies the one shared, immutable merge level kind, built at the first call.
 */
#include "mechanics/merge/MergeLevelKind.h"

const MergeLevelKind& MergeLevelKind::Get() {
  static const MergeLevelKind kind;
  return kind;
}
