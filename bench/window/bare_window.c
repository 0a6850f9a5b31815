/* The floor of a windowed game's memory: a bare SDL window of 540 x 960 with the renderer the
   game would get (accelerated when there is one), cleared and presented for 300 frames at
   60 a second; prints its peak resident set. Built and run by bench/window-figures.sh. */
#include <SDL.h>
#include <stdio.h>
#include <sys/resource.h>

int main(void) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return fprintf(stderr, "%s\n", SDL_GetError()), 2;
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 405, 720,
                                   SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : NULL;
  if (!r && w) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return fprintf(stderr, "%s\n", SDL_GetError()), 2;
  SDL_RendererInfo info;
  SDL_GetRendererInfo(r, &info);
  for (int i = 0; i < 300; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
    SDL_SetRenderDrawColor(r, 40, 120, 200, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_Delay(16);
  }
  struct rusage u;
  getrusage(RUSAGE_SELF, &u);
  printf("bare window (%s renderer): peak resident %.1f MB\n", info.name, u.ru_maxrss / 1024.0);
  SDL_Quit();
  return 0;
}
