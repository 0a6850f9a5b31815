/*
 * Turns hex colour text into a Color, refusing malformed input.
 */
#include "platform/core/Math.h"

namespace tk {

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six digits give an opaque colour.
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size(); i += 2) {
    int v = 0;
    for (size_t k = i; k < i + 2; ++k) {
      char c = text[k];
      int d = (c >= '0' && c <= '9') ? c - '0'
              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
              : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (d < 0) return std::nullopt;
      // Each pair builds one byte, high digit first: "80" gives 8 * 16 + 0 = 128.
      v = v * 16 + d;
    }
    bytes[i / 2] = uint8_t(v);
  }
  return FromRGBA8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace tk
