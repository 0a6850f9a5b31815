#include "platform/render/Texture.h"

#include <SDL.h>

namespace tk {

std::unique_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                              std::string source, std::weak_ptr<void> alive) {
  if (!renderer || !surface) return nullptr;
  SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer, surface);
  if (!handle) return nullptr;
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  std::unique_ptr<Texture> t(new Texture());
  t->texture_ = handle;
  t->width_ = surface->w;
  t->height_ = surface->h;
  t->source_ = std::move(source);
  t->alive_ = std::move(alive);
  return t;
}

Texture::~Texture() {
  // SDL_DestroyRenderer already freed our texture when the token has expired.
  if (texture_ && !alive_.expired()) SDL_DestroyTexture(texture_);
}

}  // namespace tk
