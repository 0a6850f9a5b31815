/*
 * Reads an image once into runs of equal treatment, then replays them for each copy. The
 * constructor scans every row and stores its visible runs in one flat list, with an index of where
 * each row begins. Draw walks the rows inside the clip, trims each run to it, and copies opaque
 * runs or hands partly clear ones to one of the two blenders. The runs hold positions only, so
 * Draw needs the same image again, with its pixels unchanged.
 */
#include "platform/render/BlitRuns.h"

#include <algorithm>
#include <cstring>

namespace tk {
namespace {

const uint32_t* Row(const SDL_Surface& s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + size_t(y) * size_t(s.pitch));
}

// SDL's generated scaling blender for SDL_COPY_BLEND (SDL_blit_auto.c): the source premultiplied
// by its alpha, then the target's share added, every product divided by 255.
void BlendScaled(const uint32_t* src, uint32_t* dst, int n) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i], d = dst[i];
    const uint32_t a = s >> 24, rest = 255 - a;
    // Source red 200 at alpha 128 over target red 100: 200 * 128 / 255 = 100, plus 127 * 100 / 255
    // = 49, gives 149. Each division rounds down by itself, so merging them would change the
    // result.
    const uint32_t sr = ((s >> 16) & 0xff) * a / 255, sg = ((s >> 8) & 0xff) * a / 255, sb = (s & 0xff) * a / 255;
    const uint32_t dr = sr + rest * ((d >> 16) & 0xff) / 255, dg = sg + rest * ((d >> 8) & 0xff) / 255,
                   db = sb + rest * (d & 0xff) / 255, da = a + rest * (d >> 24) / 255;
    dst[i] = (da << 24) | (dr << 16) | (dg << 8) | db;
  }
}

// SDL's BlitRGBtoBGRPixelAlpha (SDL_blit_A.c) with the source already in the target's order:
// red and blue blended together in one word, green apart, each step shifted by 8.
void BlendSwapped(const uint32_t* src, uint32_t* dst, int n) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i], alpha = s >> 24;
    const uint32_t s1 = s & 0xff00ff, sg = s & 0xff00;
    uint32_t d = dst[i];
    uint32_t dalpha = d >> 24;
    uint32_t d1 = d & 0xff00ff;
    // The difference wraps around when the target is brighter; the mask drops the excess. Green 0
    // over 100 at alpha 128 gives 50.
    d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xff00ff;
    d &= 0xff00;
    d = (d + ((sg - d) * alpha >> 8)) & 0xff00;
    dalpha = alpha + (dalpha * (alpha ^ 0xff) >> 8);
    dst[i] = d1 | d | (dalpha << 24);
  }
}

}  // namespace

BlitRuns::BlitRuns(const SDL_Surface& image) {
  rows_.reserve(size_t(image.h) + 1);
  for (int y = 0; y < image.h; ++y) {
    rows_.push_back(int(runs_.size()));
    const uint32_t* row = Row(image, y);
    int x = 0;
    while (x < image.w) {
      const uint32_t a = row[x] >> 24;
      if (a == 0) {
        ++x;
        continue;
      }
      const bool opaque = a == 255;
      int end = x + 1;
      while (end < image.w) {
        const uint32_t b = row[end] >> 24;
        // A run ends at a clear pixel or where opaque meets partly clear: alphas 0, 255, 255, 128
        // give an opaque run of two at column 1 and a blended run of one at column 3.
        if (b == 0 || (b == 255) != opaque) break;
        ++end;
      }
      runs_.push_back({x, end - x, opaque});
      if (!opaque) partly_ += end - x;
      x = end;
    }
  }
  // A closing entry, so that the last row has an end too; a fully clear row has equal neighbours
  // here.
  rows_.push_back(int(runs_.size()));
}

void BlitRuns::Draw(const SDL_Surface& image, SDL_Surface& target, int x, int y, const SDL_Rect& clip,
                    Blend blend) const {
  const int y0 = std::max(y, clip.y), y1 = std::min(y + image.h, clip.y + clip.h);
  const int cx0 = clip.x - x, cx1 = clip.x + clip.w - x;  // the clip in the image's columns
  for (int ty = y0; ty < y1; ++ty) {
    const int iy = ty - y;
    const uint32_t* src = Row(image, iy);
    uint32_t* dst = const_cast<uint32_t*>(Row(target, ty)) + x;
    for (int i = rows_[size_t(iy)]; i < rows_[size_t(iy) + 1]; ++i) {
      const Run& run = runs_[size_t(i)];
      // Both ends are image columns. With x = -3 and clip.x = 0, cx0 is 3, so dst + a lands on
      // target column 0.
      const int a = std::max(run.x, cx0), b = std::min(run.x + run.n, cx1);
      if (a >= b) continue;
      if (run.opaque) std::memcpy(dst + a, src + a, size_t(b - a) * 4);
      else if (blend == Blend::Scaled) BlendScaled(src + a, dst + a, b - a);
      else BlendSwapped(src + a, dst + a, b - a);
    }
  }
}

}  // namespace tk
