// Images by resource path ("art/ui/coin.svg"), loaded once per renderer and kept until Clear().
// PNG files load as they are; SVG files are rasterized at the size they are drawn, cached per
// (path, size bucket) so a large sprite stays sharp. A missing or broken file is an Error
// naming the path; Get() turns it into a magenta placeholder square and logs it once.
// Owned by Graphics; must not outlive its renderer (textures handed out go inert if they do).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Result.h"
#include "platform/render/Texture.h"

namespace tk {

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, std::weak_ptr<void> alive);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The cached texture for a path; pixelSize is the largest side wanted on screen (SVG only;
  // 0 means the drawing's own size). Failures are remembered, so a bad path costs one try.
  Result<std::shared_ptr<const Texture>> Load(std::string_view path, int pixelSize = 0);
  // Like Load, but never fails: a bad image gives the placeholder, logged once per path.
  std::shared_ptr<const Texture> Get(std::string_view path, int pixelSize = 0);
  // The magenta stand-in square (16 × 16).
  std::shared_ptr<const Texture> Placeholder();
  // The rasterization size used for a requested on-screen size (0 stays 0): a power of two
  // between 16 and 4096, so sizes close together share one texture.
  static int SizeBucket(int pixelSize);
  // Drops every texture and remembered failure (handed-out textures stay valid).
  void Clear();
  size_t Count() const { return textures_.size(); }

 private:
  Result<std::shared_ptr<const Texture>> LoadFile(const std::string& path, int bucket);

  SDL_Renderer* renderer_;
  std::weak_ptr<void> alive_;
  // Keys (path, size bucket), looked up by a string_view of the path: a hit allocates nothing.
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      const int c = std::string_view(a.first).compare(std::string_view(b.first));
      return c != 0 ? c < 0 : a.second < b.second;
    }
  };
  std::map<std::pair<std::string, int>, std::shared_ptr<const Texture>, KeyLess> textures_;
  std::map<std::string, Error, std::less<>> failures_;
  std::map<std::string, bool, std::less<>> logged_;
  std::shared_ptr<const Texture> placeholder_;
};

}  // namespace tk
