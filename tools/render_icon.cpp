// render_icon SVG SIZE OUT.png: draws the game's icon at one size for the desktop's icon theme.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

// Rasterises the SVG directly at the requested size and saves it as PNG; exit status 2 means bad
// arguments, 1 a failed read, render or write.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_icon SVG SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  // atoi gives 0 for text without a leading number, so "abc" is refused here too.
  if (size < 8 || size > 1024) {
    std::fprintf(stderr, "render_icon: size %s is not between 8 and 1024\n", argv[2]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  if (!in) {
    std::fprintf(stderr, "render_icon: %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  SDL_Surface* image = IMG_LoadSizedSVG_RW(in, size, size);
  // The loader leaves the stream open; closing it before the check covers both outcomes.
  SDL_RWclose(in);
  if (!image) {
    std::fprintf(stderr, "render_icon: %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  const int saved = IMG_SavePNG(image, argv[3]);
  // Freed before the check, so a failed save releases it too.
  SDL_FreeSurface(image);
  if (saved != 0) {
    std::fprintf(stderr, "render_icon: %s: %s\n", argv[3], IMG_GetError());
    return 1;
  }
  return 0;
}
