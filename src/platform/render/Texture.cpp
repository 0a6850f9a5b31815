/*
 * Gives an SDL texture a single owner together with its size and source name. FromSurface,
 * CreateTarget and FromPixels check their input, create the handle and pass it to Wrap, or return
 * null on failure. The alive token ties the destructor to the renderer's lifetime.
 */
#include "platform/render/Texture.h"

#include <SDL.h>

namespace tk {

// Takes over the handle, which the caller must not destroy afterwards, and turns on alpha blending
// for it.
std::unique_ptr<Texture> Texture::Wrap(SDL_Texture* handle, int w, int h, std::string source,
                                       std::weak_ptr<void> alive) {
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  std::unique_ptr<Texture> t(new Texture());
  t->texture_ = handle;
  t->width_ = w;
  t->height_ = h;
  t->source_ = std::move(source);
  t->alive_ = std::move(alive);
  return t;
}

// The pixels are copied into the texture; the surface stays the caller's to free.
std::unique_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                              std::string source, std::weak_ptr<void> alive) {
  if (!renderer || !surface) return nullptr;
  SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer, surface);
  if (!handle) return nullptr;
  return Wrap(handle, surface->w, surface->h, std::move(source), std::move(alive));
}

std::unique_ptr<Texture> Texture::CreateTarget(SDL_Renderer* renderer, int w, int h, std::string source,
                                               std::weak_ptr<void> alive, uint32_t format) {
  if (!renderer || w <= 0 || h <= 0) return nullptr;
  // A format of 0 selects ARGB8888.
  SDL_Texture* handle = SDL_CreateTexture(renderer, format ? format : uint32_t(SDL_PIXELFORMAT_ARGB8888),
                                          SDL_TEXTUREACCESS_TARGET, w, h);
  if (!handle) return nullptr;
  return Wrap(handle, w, h, std::move(source), std::move(alive));
}

std::unique_ptr<Texture> Texture::FromPixels(SDL_Renderer* renderer, const uint32_t* argb, int w, int h,
                                             int stride, std::string source, std::weak_ptr<void> alive) {
  if (!renderer || !argb || w <= 0 || h <= 0 || stride < w) return nullptr;
  SDL_Texture* handle = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!handle) return nullptr;
  // The stride counts pixels while SDL wants bytes: rows 100 wide padded to 128 give a pitch of
  // 512.
  if (SDL_UpdateTexture(handle, nullptr, argb, stride * 4) != 0) {
    // No Texture owns the handle yet, so it would leak without this.
    SDL_DestroyTexture(handle);
    return nullptr;
  }
  return Wrap(handle, w, h, std::move(source), std::move(alive));
}

Texture::~Texture() {
  // SDL_DestroyRenderer already freed our texture when the token has expired.
  if (texture_ && !alive_.expired()) SDL_DestroyTexture(texture_);
}

}  // namespace tk
