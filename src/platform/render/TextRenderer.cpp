/*
 * Measures text for TextLayout and draws the finished layout with SDL. Layout calls back into the
 * metric methods here, so runs are measured and drawn with the same FontSet. Draw then fetches a
 * texture for each visible run from RunTexture and leaves inline images to DrawIcon. Copies are
 * reported to the tally when one is set.
 */
#include "platform/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "platform/core/Log.h"

namespace tk {

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::weak_ptr<void> alive, FontSet* fonts,
                           TextureCache& textures, size_t cacheCapacity)
    : renderer_(renderer), alive_(std::move(alive)), fonts_(fonts), textures_(textures),
      capacity_(cacheCapacity > 0 ? cacheCapacity : 1) {}

// Cache keys hold a font's index but not its set, so textures from the old set would otherwise be
// returned for the new one.
void TextRenderer::SetFonts(FontSet* fonts) {
  fonts_ = fonts;
  lru_.clear();
  index_.clear();
}

std::map<int, std::string> TextRenderer::DefaultSprites() {
  return {{0, "art/ui/coin.svg"}, {1, "art/ui/hint.svg"}, {3, "art/ui/gem.svg"}, {4, "art/ui/lock.svg"}};
}

int TextRenderer::PickFont(char32_t codepoint, bool bold) {
  return fonts_ ? fonts_->PickFont(codepoint, bold) : 0;
}

float TextRenderer::Advance(std::string_view utf8, int font, bool bold, int sizePx) {
  TTF_Font* f = fonts_ ? fonts_->Get(font, bold, sizePx) : nullptr;
  if (!f || utf8.empty()) return 0;
  int w = 0, h = 0;
  // The view need not end in a null character, which SDL_ttf relies on, hence the copy.
  if (TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h) != 0) return 0;
  return float(w);
}

LineMetrics TextRenderer::Line(bool bold, int sizePx) {
  TTF_Font* f = fonts_ ? fonts_->Get(0, bold, sizePx) : nullptr;
  // Without a font the lines still get a plausible height: size 10 gives ascent 8 and height 12.
  if (!f) return {float(sizePx) * 0.8f, float(sizePx) * 1.2f};
  return {float(TTF_FontAscent(f)), float(TTF_FontLineSkip(f))};
}

float TextRenderer::SpriteAspect(int sprite) {
  auto it = sprites_.find(sprite);
  if (it == sprites_.end()) return 1;
  auto t = textures_.Get(it->second);
  return t && t->Height() > 0 ? float(t->Width()) / float(t->Height()) : 1;
}

// Returns the run's texture from the cache or renders it, and null when the font or rendering
// fails; failures are not cached, so the next draw tries again. Colour is not part of the key,
// which lets one texture serve differently coloured runs.
std::shared_ptr<const Texture> TextRenderer::RunTexture(const PlacedRun& run, int outlinePx) {
  // The key is built in a kept buffer: a text drawn every frame costs no allocation.
  std::string& key = key_;
  key.assign(run.text);
  key += '\x1f';
  const int parts[4] = {run.font, run.bold ? 1 : 0, run.sizePx, outlinePx};
  key.append(reinterpret_cast<const char*>(parts), sizeof parts);
  if (auto it = index_.find(key); it != index_.end()) {
    // Splicing moves the node without invalidating iterators, so index_ stays correct.
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->second;
  }
  TTF_Font* f = fonts_ ? fonts_->Get(run.font, run.bold, run.sizePx, outlinePx) : nullptr;
  if (!f) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  auto texture = Texture::FromSurface(renderer_, s, "text", alive_);
  SDL_FreeSurface(s);
  if (!texture) return nullptr;
  std::shared_ptr<const Texture> shared(std::move(texture));
  lru_.emplace_front(key, shared);
  index_[key] = lru_.begin();
  while (lru_.size() > capacity_) {
    // The key is read from the list node, so the index entry has to go before the node does.
    // Capacity is at least 1, which keeps the texture just added.
    index_.erase(lru_.back().first);
    lru_.pop_back();
  }
  return shared;
}

void TextRenderer::DrawIcon(const PlacedRun& run, Vec2 at) {
  auto it = sprites_.find(run.sprite);
  if (it == sprites_.end()) {
    // The emplace succeeds only the first time for an index, so a missing icon is logged once
    // rather than every frame.
    if (missingSpriteLogged_.emplace(run.sprite, true).second)
      Log::Warn("render", "text icon <sprite=" + std::to_string(run.sprite) + "> has no image");
    return;
  }
  auto t = textures_.Get(it->second, int(std::ceil(std::max(run.box.w, run.box.h))));
  if (!t || !t->Handle()) return;
  SDL_FRect dst{at.x + run.box.x, at.y + run.box.y, run.box.w, run.box.h};
  // Colour and alpha mods stay on an SDL texture between copies, so they are reset in case an
  // earlier draw tinted it.
  SDL_SetTextureColorMod(t->Handle(), 255, 255, 255);
  SDL_SetTextureAlphaMod(t->Handle(), 255);
  SDL_RenderCopyF(renderer_, t->Handle(), nullptr, &dst);
  if (tally_) tally_->Note({t->Handle(), nullptr, dst});
}

void TextRenderer::Draw(const TextLayout& layout, const TextStyle& style, Vec2 topLeft) {
  // Without fonts the icons are left out as well.
  if (!fonts_) return;
  const float scale = style.scale > 0 ? style.scale : 1.0f;
  const int outline = int(std::lround(std::max(0.0f, style.outline) * scale));
  // Two passes so that no outline covers a neighbouring run's letters.
  for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
    for (const PlacedRun& run : layout.runs) {
      if (run.sprite >= 0) {
        if (pass == 1) DrawIcon(run, topLeft);
        continue;
      }
      if (run.text.find_first_not_of(" \t") == std::string::npos) continue;
      int o = pass == 0 ? outline : 0;
      auto t = RunTexture(run, o);
      if (!t || !t->Handle()) continue;
      Color c = pass == 0 ? style.outlineColor : run.color;
      // The outline fades with its text: a run at alpha 0.5 halves the outline's alpha.
      if (pass == 0) c.a *= run.color.a;
      SDL_SetTextureColorMod(t->Handle(), c.R8(), c.G8(), c.B8());
      SDL_SetTextureAlphaMod(t->Handle(), c.A8());
      // A fallback font has its own ascent: shift it so that baselines line up.
      float shift = 0;
      // With a main ascent of 30 and a fallback ascent of 26, the run moves down by 4.
      if (TTF_Font* f = fonts_->Get(run.font, run.bold, run.sizePx); f && run.font != 0)
        shift = Line(run.bold, run.sizePx).ascent - float(TTF_FontAscent(f));
      // An outlined texture has a border of o pixels on each side, so it starts that much earlier
      // and its letters sit under those of the next pass. Rounding happens before the subtraction,
      // which keeps both passes on the same pixel grid.
      SDL_FRect dst{std::round(topLeft.x + run.box.x) - float(o),
                    std::round(topLeft.y + run.box.y + shift) - float(o),
                    float(t->Width()), float(t->Height())};
      SDL_RenderCopyF(renderer_, t->Handle(), nullptr, &dst);
      if (tally_) tally_->Note({t->Handle(), nullptr, dst, 0, {}, SDL_FLIP_NONE, {c.R8(), c.G8(), c.B8(), c.A8()}});
    }
  }
}

}  // namespace tk
