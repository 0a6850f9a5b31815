// One image copy as SDL's renderer receives it: the texture (or, for a composite blitted straight
// onto a software target, its surface), the rectangle it lands on and how it is turned, flipped
// and tinted. Graphics records them on request (RecordCopies) so that a benchmark can replay a
// frame's sprites straight through SDL, and checks can count what a frame draws.
#pragma once
#include <SDL.h>

#include <memory>
#include <vector>

namespace tk {

struct SpriteCopy {
  SDL_Texture* texture = nullptr;        // valid while the Graphics that drew it lives
  std::shared_ptr<SDL_Surface> surface;  // set instead of the texture for a straight blit
  SDL_FRect dst{};
  double angle = 0;  // degrees, clockwise on screen (as SDL takes it)
  SDL_FPoint center{};
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color tint{255, 255, 255, 255};
};

// The copies of a frame as the drawers report them: counted always, logged while `log` is set.
struct CopyTally {
  std::vector<SpriteCopy>* log = nullptr;
  int copies = 0;
  void Note(const SpriteCopy& copy) {
    ++copies;
    if (log) log->push_back(copy);
  }
};

}  // namespace tk
