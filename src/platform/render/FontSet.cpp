/*
 * Resolves font files, picks a font for each character and opens sized instances on demand. Create
 * fills two parallel lists per face, the file paths and a small probe font for each, so one index
 * serves both. PickFont asks the probes and returns that index, which Get turns into an open font
 * at the wanted size. NextCodepoint stands apart and supplies characters from UTF-8 text.
 */
#include "platform/render/FontSet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace tk {
namespace {

Result<std::string> ResolveFont(const std::string& path) {
  std::filesystem::path p(path);
  if (p.is_absolute()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) return Error{path, "", "font file not found"};
    return path;
  }
  auto found = Assets::Find(path);
  if (!found) return found.error();
  return found->string();
}

}  // namespace

Result<std::unique_ptr<FontSet>> FontSet::Create(const FontSetConfig& config) {
  if (TTF_Init() != 0) return Error{"", "", std::string("cannot start SDL_ttf: ") + TTF_GetError()};
  // Built only after TTF_Init succeeded, so the destructor's TTF_Quit is matched on the error
  // return below as well.
  std::unique_ptr<FontSet> set(new FontSet());
  for (int face = 0; face < 2; ++face) {
    const auto& list = face ? config.bold : config.regular;
    auto& files = face ? set->bold_ : set->regular_;
    for (const auto& path : list) {
      auto file = ResolveFont(path);
      TTF_Font* probe = file ? TTF_OpenFont(file->c_str(), 16) : nullptr;
      if (!probe) {
        Error e = file ? Error{path, "", std::string("not a readable font: ") + TTF_GetError()}
                       : file.error();
        if (face == 0 && files.empty()) return e;
        Log::Warn("render", e.ToString() + " (skipped)");
        continue;
      }
      files.push_back(*file);
      set->probes_[face].push_back(probe);
    }
  }
  if (set->bold_.empty()) {
    Log::Warn("render", "no bold font loaded; bold text uses the regular face");
    // Borrowed files get probes of their own: the destructor closes both lists, and a shared
    // pointer would be closed twice.
    for (const auto& file : set->regular_) {
      set->bold_.push_back(file);
      set->probes_[1].push_back(TTF_OpenFont(file.c_str(), 16));
    }
  }
  return set;
}

FontSet::~FontSet() {
  // Fonts are closed while SDL_ttf is still running, hence before TTF_Quit.
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  for (auto& list : probes_)
    for (TTF_Font* f : list)
      if (f) TTF_CloseFont(f);
  TTF_Quit();  // reference counted by SDL_ttf
}

int FontSet::PickFont(char32_t cp, bool bold) {
  auto& cache = picks_[bold ? 1 : 0];
  if (auto it = cache.find(cp); it != cache.end()) return it->second;
  int pick = 0;
  const auto& probes = probes_[bold ? 1 : 0];
  for (int i = 0; i < int(probes.size()); ++i) {
    if (probes[size_t(i)] && TTF_GlyphIsProvided32(probes[size_t(i)], cp)) { pick = i; break; }
  }
  // A miss is remembered too, as 0; use Provides to tell it from a real match in the first font.
  cache.emplace(cp, pick);
  return pick;
}

bool FontSet::Provides(char32_t cp, bool bold) {
  for (TTF_Font* f : probes_[bold ? 1 : 0])
    if (f && TTF_GlyphIsProvided32(f, cp)) return true;
  return false;
}

TTF_Font* FontSet::Get(int font, bool bold, int sizePx, int outlinePx) {
  const auto& files = Files(bold);
  if (files.empty()) return nullptr;
  font = std::clamp(font, 0, int(files.size()) - 1);
  sizePx = std::clamp(sizePx, 1, 512);
  outlinePx = std::clamp(outlinePx, 0, 64);
  // Made from the clamped values, so sizes 600 and 512 share one instance. The outline belongs in
  // the key because it is set on the font itself.
  auto key = std::make_tuple(bold, font, sizePx, outlinePx);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(files[size_t(font)].c_str(), sizePx);
  if (!f) {
    Log::Error("render", files[size_t(font)] + ": cannot open at size " + std::to_string(sizePx));
    return nullptr;
  }
  if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
  open_.emplace(key, f);
  return f;
}

// Needs i < s.size(). The bytes E2 82 AC announce two more bytes; the first gives 2, then 0x82,
// then 0x20AC, and i moves by 3.
char32_t FontSet::NextCodepoint(std::string_view s, size_t& i) {
  unsigned char c = (unsigned char)s[i];
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra == 0) { ++i; return c; }
  if (extra < 0 || i + size_t(extra) >= s.size()) { ++i; return 0xFFFD; }
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = (unsigned char)s[i + size_t(k)];
    // Only the lead byte is skipped, so a valid character starting at the unexpected byte is still
    // decoded.
    if ((cc & 0xC0) != 0x80) { ++i; return 0xFFFD; }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}

}  // namespace tk
