// An image's rows as runs of clear, opaque and partly clear pixels, for copying it straight onto
// an ARGB8888 software target the way SDL's own blitter for the same copy would, to the bit, but
// without its cost where there is nothing to do: clear runs are skipped, opaque runs copied, and
// only the partly clear pixels are blended, by the formula of the blitter the copy stands in for.
// (Every SDL blend blitter leaves the target alone under a clear pixel and copies an opaque one;
// they differ in how they round the rest.) The image is an ARGB8888 surface with straight alpha.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace tk {

class BlitRuns {
 public:
  // The SDL blitter a copy stands in for (SDL 2's software renderer, an ARGB8888 target):
  enum class Blend {
    Scaled,   // a scaled copy inside the target: the generic blender (premultiplied, divided by 255)
    Swapped,  // an unscaled copy of an ABGR8888 image: the per-pixel alpha blitter that swaps red
              // and blue (lanes shifted by 8)
  };
  explicit BlitRuns(const SDL_Surface& image);
  // Copies `image` (the surface the runs were read from) with its top-left at (x, y) onto
  // `target`, within `clip` (target pixels, inside the target).
  void Draw(const SDL_Surface& image, SDL_Surface& target, int x, int y, const SDL_Rect& clip, Blend blend) const;
  // Pixels that are neither clear nor opaque.
  int PartlyClear() const { return partly_; }

 private:
  struct Run {
    int x = 0, n = 0;
    bool opaque = false;
  };
  std::vector<Run> runs_;
  std::vector<int> rows_;  // row y's runs are runs_[rows_[y]] to runs_[rows_[y + 1]]
  int partly_ = 0;
};

}  // namespace tk
