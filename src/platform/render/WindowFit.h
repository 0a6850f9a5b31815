// The shape of the game in a desktop window. The game is portrait: it draws into a play column of
// one aspect (9:16), the largest that fits the window, centred, with dark bars beside or above it.
// Plain arithmetic on pixel sizes, so that it is the same for the window, its events and tests.
#pragma once
#include <SDL.h>

#include "platform/core/Math.h"

namespace tk {

struct WindowFit {
  static constexpr int kAspectWidth = 9, kAspectHeight = 16;
  // What a title bar and frame take from the usable display height when the window opens.
  static constexpr int kFrameAllowance = 40;

  // The largest window of the play aspect that fits a usable display area of usableW × usableH
  // pixels (less the frame allowance in height), at most maxW × maxH. Never below 90 × 160.
  static SDL_Point OpeningSize(int usableW, int usableH, int maxW, int maxH);
  // The play column inside an output of outW × outH pixels: the largest rectangle of the play
  // aspect, centred. An output of the aspect itself (give or take a pixel) is all column.
  static SDL_Rect Column(int outW, int outH);
  // A point in window coordinates (as events give them) to play-column pixels, for a window of
  // windowW × windowH whose output is outW × outH pixels (a high-density display doubles them).
  static Vec2 ToColumn(Vec2 window, int windowW, int windowH, int outW, int outH);
  // The same into a given column of the output (the web page's, which is the whole canvas).
  static Vec2 ToColumn(Vec2 window, int windowW, int windowH, int outW, int outH, const SDL_Rect& column);
};

}  // namespace tk
