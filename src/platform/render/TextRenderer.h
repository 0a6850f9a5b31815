// Draws laid-out rich text with a FontSet: one texture per run of one font (rendered white
// with TTF_RenderUTF8_Blended, tinted when drawn), kept in a bounded least-recently-used cache
// because the same texts come back every frame. Inline icons come from a table the caller
// gives (sprite index -> image path). Owned by Graphics; lives no longer than its renderer.
#pragma once
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/FontSet.h"
#include "platform/render/SpriteCopy.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextureCache.h"

namespace tk {

class TextRenderer : public TextMetrics {
 public:
  // `fonts` and `textures` must outlive this; `fonts` may be null (text then draws nothing).
  TextRenderer(SDL_Renderer* renderer, std::weak_ptr<void> alive, FontSet* fonts,
               TextureCache& textures, size_t cacheCapacity = 256);

  void SetFonts(FontSet* fonts);
  // Where the copies of runs and icons are told (Graphics' tally); null tells nobody.
  void SetTally(CopyTally* tally) { tally_ = tally; }
  FontSet* Fonts() const { return fonts_; }
  // The icons <sprite=N> shows; replaces the previous table.
  void SetSprites(std::map<int, std::string> sprites) { sprites_ = std::move(sprites); }
  // The game's table: 0 coin, 1 hint, 3 gem, 4 lock.
  static std::map<int, std::string> DefaultSprites();

  TextLayout Layout(const RichText& text, const TextStyle& style) { return TextLayout::Build(text, style, *this); }
  // Draws a layout with its block's top-left at `topLeft` (pixels).
  void Draw(const TextLayout& layout, const TextStyle& style, Vec2 topLeft);
  size_t CachedTextures() const { return lru_.size(); }

  // TextMetrics
  int PickFont(char32_t codepoint, bool bold) override;
  float Advance(std::string_view utf8, int font, bool bold, int sizePx) override;
  LineMetrics Line(bool bold, int sizePx) override;
  float SpriteAspect(int sprite) override;

 private:
  std::shared_ptr<const Texture> RunTexture(const PlacedRun& run, int outlinePx);
  void DrawIcon(const PlacedRun& run, Vec2 at);

  SDL_Renderer* renderer_;
  std::weak_ptr<void> alive_;
  CopyTally* tally_ = nullptr;
  FontSet* fonts_;
  TextureCache& textures_;
  size_t capacity_;
  std::map<int, std::string> sprites_ = DefaultSprites();
  std::map<int, bool> missingSpriteLogged_;
  using Entry = std::pair<std::string, std::shared_ptr<const Texture>>;
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::string key_;  // RunTexture's, reused
};

}  // namespace tk
