// The fonts text is drawn with: a primary face and fallbacks, regular and bold. Each character
// uses the first font of its face list that provides its glyph, so one line can mix Latin,
// Vietnamese and Korean without boxes. Font instances are opened per (font, size, outline)
// on first use and kept. Owns SDL_ttf's initialisation for as long as it lives.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/core/Result.h"

typedef struct _TTF_Font TTF_Font;

namespace tk {

struct FontSetConfig {
  // Font files in fallback order: absolute paths (system fonts) or resource paths in assets.
  std::vector<std::string> regular = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                      "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"};
  std::vector<std::string> bold = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                   "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"};
};

class FontSet {
 public:
  // Opens the fonts. The first regular font must load (Error naming its path); a missing
  // fallback is logged and skipped; a missing bold list falls back to the regular one.
  static Result<std::unique_ptr<FontSet>> Create(const FontSetConfig& config = {});
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // How many fonts the face has (fallback order); indices below are into this list.
  int FontCount(bool bold) const { return int(Files(bold).size()); }
  // The first font providing the glyph; 0 (the primary, drawing a box) when none does.
  int PickFont(char32_t codepoint, bool bold);
  // True when some font of the face provides the glyph.
  bool Provides(char32_t codepoint, bool bold);
  // An open font at a pixel size (clamped to 1..512) with an outline width; null only if the
  // file stopped loading. Owned by the set; valid while it lives.
  TTF_Font* Get(int font, bool bold, int sizePx, int outlinePx = 0);

  // Decodes one UTF-8 character at `i` and advances it; bad bytes give U+FFFD.
  static char32_t NextCodepoint(std::string_view text, size_t& i);

 private:
  FontSet() = default;
  const std::vector<std::string>& Files(bool bold) const { return bold ? bold_ : regular_; }

  std::vector<std::string> regular_, bold_;  // resolved file paths
  std::vector<TTF_Font*> probes_[2];         // one small instance per font for glyph checks
  std::unordered_map<char32_t, int> picks_[2];
  std::map<std::tuple<bool, int, int, int>, TTF_Font*> open_;
};

}  // namespace tk
