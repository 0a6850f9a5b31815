/*
 * Turns image paths into textures for one renderer, decoding a file on first use and answering
 * repeats from memory. Get calls Load and swaps an error for the placeholder; Load consults the
 * texture and failure maps before LoadFile reads, decodes and uploads. Both outcomes are stored,
 * so the same request reaches the file again only after Clear.
 */
#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace tk {
namespace {

bool IsSvg(std::string_view path) {
  if (path.size() < 4) return false;
  std::string ext(path.substr(path.size() - 4));
  for (char& c : ext) c = char(std::tolower((unsigned char)c));
  return ext == ".svg";
}

// SDL_image's SVG loader leaks its parse when a document has no size, so such files (and
// files that are no SVG at all) are refused before it sees them.
bool HasSizedSvgRoot(std::string_view text) {
  size_t open = text.find("<svg");
  if (open == std::string_view::npos) return false;
  size_t close = text.find('>', open);
  if (close == std::string_view::npos) return false;
  // Only the opening tag is searched, so a width or viewBox on a nested element does not count as
  // a size.
  std::string_view tag = text.substr(open, close - open);
  return tag.find("viewBox") != std::string_view::npos ||
         (tag.find("width") != std::string_view::npos && tag.find("height") != std::string_view::npos);
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::weak_ptr<void> alive)
    : renderer_(renderer), alive_(std::move(alive)) {}

TextureCache::~TextureCache() = default;

int TextureCache::SizeBucket(int pixelSize) {
  if (pixelSize <= 0) return 0;
  // Doubles from 16 until the request fits: 100 gives 128, 16 stays 16, and 5000 stops at 4096.
  int bucket = 16;
  while (bucket < pixelSize && bucket < 4096) bucket *= 2;
  return bucket;
}

Result<std::shared_ptr<const Texture>> TextureCache::Load(std::string_view path, int pixelSize) {
  // Other formats ignore pixelSize: bucket 0 gives them one entry for every requested size.
  int bucket = IsSvg(path) ? SizeBucket(pixelSize) : 0;
  if (auto it = textures_.find(std::pair<std::string_view, int>{path, bucket}); it != textures_.end()) return it->second;
  // Failures are keyed by path alone, so a failure at one size also answers for sizes not yet
  // cached.
  if (auto it = failures_.find(path); it != failures_.end()) return it->second;
  auto key = std::make_pair(std::string(path), bucket);
  auto loaded = LoadFile(key.first, bucket);
  if (!loaded) {
    failures_.emplace(key.first, loaded.error());
    return loaded.error();
  }
  textures_.emplace(std::move(key), loaded.value());
  return loaded;
}

Result<std::shared_ptr<const Texture>> TextureCache::LoadFile(const std::string& path, int bucket) {
  auto file = Assets::Find(path);
  if (!file) return file.error();
  auto bytes = ReadFileText(*file);
  if (!bytes) return Error{path, "", "cannot read the image"};
  const bool svg = IsSvg(path);
  if (svg && !HasSizedSvgRoot(*bytes)) return Error{path, "", "not an SVG image with a size (width and height, or viewBox)"};
  // The stream reads straight from bytes without copying, so bytes must stay alive until decoding
  // is done.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
  if (!rw) return Error{path, "", "cannot open the image"};
  SDL_Surface* surface = svg && bucket > 0 ? IMG_LoadSizedSVG_RW(rw, bucket, bucket)
                                           : IMG_Load_RW(rw, 0);
  // Neither loader closes the stream here (the 0 tells IMG_Load_RW not to), so it is closed once
  // for both.
  SDL_RWclose(rw);
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    std::string why = surface ? "empty image" : std::string("not a readable image: ") + IMG_GetError();
    if (surface) SDL_FreeSurface(surface);
    return Error{path, "", why};
  }
  auto texture = Texture::FromSurface(renderer_, surface, path, alive_);
  // FromSurface leaves the surface with the caller, so it is freed whether or not the upload
  // worked.
  SDL_FreeSurface(surface);
  if (!texture) return Error{path, "", std::string("cannot upload the image: ") + SDL_GetError()};
  return std::shared_ptr<const Texture>(std::move(texture));
}

std::shared_ptr<const Texture> TextureCache::Get(std::string_view path, int pixelSize) {
  auto loaded = Load(path, pixelSize);
  if (loaded) return loaded.value();
  // emplace reports true only for a path not yet in logged_, which keeps a per-frame Get from
  // repeating the message.
  auto [it, first] = logged_.emplace(std::string(path), true);
  if (first) Log::Error("render", loaded.error().ToString());
  return Placeholder();
}

std::shared_ptr<const Texture> TextureCache::Placeholder() {
  if (placeholder_) return placeholder_;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  // A failure here is not remembered: Get then returns null, and the next call tries again.
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
  auto texture = Texture::FromSurface(renderer_, s, "placeholder", alive_);
  SDL_FreeSurface(s);
  if (!texture) return nullptr;
  texture->MarkPlaceholder();
  placeholder_ = std::move(texture);
  return placeholder_;
}

void TextureCache::Clear() {
  textures_.clear();
  failures_.clear();
  // Emptying logged_ lets a path that is still bad be reported again; the placeholder is kept.
  logged_.clear();
}

}  // namespace tk
