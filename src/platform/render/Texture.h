// An image uploaded to a renderer: its SDL texture and its size in pixels.
// Textures are made by TextureCache (or the text renderer) for one Graphics; a texture that
// outlives its Graphics becomes inert (its handle is not freed twice, it just stops drawing).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace tk {

class Texture {
 public:
  // Uploads a surface (kept by the caller) to the renderer; null when SDL refuses it.
  // `alive` is the owner's token: once it expires the renderer is gone.
  static std::unique_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                              std::string source, std::weak_ptr<void> alive);
  // An empty (transparent) w × h texture the renderer can draw into (Graphics::PushTarget), ARGB
  // unless another SDL pixel format is given. Null when SDL refuses it.
  static std::unique_ptr<Texture> CreateTarget(SDL_Renderer* renderer, int w, int h, std::string source,
                                               std::weak_ptr<void> alive, uint32_t format = 0);
  // A w × h texture holding ARGB8888 pixels (straight alpha; `stride` pixels from one row to the
  // next), drawn blended. Null when SDL refuses it.
  static std::unique_ptr<Texture> FromPixels(SDL_Renderer* renderer, const uint32_t* argb, int w, int h,
                                             int stride, std::string source, std::weak_ptr<void> alive);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Where it came from ("art/ui/coin.svg", a text run...), for messages.
  const std::string& Source() const { return source_; }
  // The SDL handle; null once the renderer is gone. Valid during the frame it is read.
  SDL_Texture* Handle() const { return alive_.expired() ? nullptr : texture_; }
  // True for the magenta stand-in drawn when an image could not be loaded.
  bool IsPlaceholder() const { return placeholder_; }
  void MarkPlaceholder() { placeholder_ = true; }

 private:
  Texture() = default;
  // Takes ownership of a created handle (blended) of w x h.
  static std::unique_ptr<Texture> Wrap(SDL_Texture* handle, int w, int h, std::string source,
                                       std::weak_ptr<void> alive);
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  std::string source_;
  std::weak_ptr<void> alive_;
  bool placeholder_ = false;
};

}  // namespace tk
