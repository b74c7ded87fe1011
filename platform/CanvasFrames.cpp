#include "CanvasFrames.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Filtered edges, nearest-pixel edges and a turned picture's integer
// rounding reach at most a pixel past a draw's exact outline; two are
// allowed.
constexpr int kDrawMargin = 2;
constexpr float kFar = 1 << 20;

// Every pixel a draw can touch: a turned one anywhere within its
// half-diagonal of its centre.
SDL_Rect Bound(const CanvasDraw& draw) {
  if (!draw.picture) return {0, 0, 0, 0};
  // A mirrored draw's target may run leftwards or upwards.
  float left = std::min(draw.target.x, draw.target.x + draw.target.w);
  float top = std::min(draw.target.y, draw.target.y + draw.target.h);
  float right = std::max(draw.target.x, draw.target.x + draw.target.w);
  float bottom = std::max(draw.target.y, draw.target.y + draw.target.h);
  if (draw.rotation != 0) {
    const float cx = (left + right) / 2;
    const float cy = (top + bottom) / 2;
    // Half the sides' sum is at least the half-diagonal, without the
    // square root.
    const float reach =
        (std::fabs(draw.target.w) + std::fabs(draw.target.h)) / 2;
    left = cx - reach;
    right = cx + reach;
    top = cy - reach;
    bottom = cy + reach;
  }
  // Far off the canvas is as good as a little off it, and fits an int.
  auto edge = [](float at) {
    return static_cast<int>(std::clamp(at, -kFar, kFar));
  };
  const int x = edge(std::floor(left)) - kDrawMargin;
  const int y = edge(std::floor(top)) - kDrawMargin;
  return {x, y, edge(std::ceil(right)) + kDrawMargin - x,
          edge(std::ceil(bottom)) + kDrawMargin - y};
}

void Include(SDL_Rect& into, const SDL_Rect& more) {
  if (more.w <= 0 || more.h <= 0) return;
  if (into.w <= 0 || into.h <= 0) {
    into = more;
    return;
  }
  const int left = std::min(into.x, more.x);
  const int top = std::min(into.y, more.y);
  const int right = std::max(into.x + into.w, more.x + more.w);
  const int bottom = std::max(into.y + into.h, more.y + more.h);
  into = {left, top, right - left, bottom - top};
}

// The part of a (not empty) that lies in b; empty where none does.
SDL_Rect Within(const SDL_Rect& a, const SDL_Rect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w);
  const int bottom = std::min(a.y + a.h, b.y + b.h);
  if (right <= left || bottom <= top) return {0, 0, 0, 0};
  return {left, top, right - left, bottom - top};
}

}  // namespace

bool operator==(const CanvasDraw& a, const CanvasDraw& b) {
  return a.pictureSerial == b.pictureSerial &&
         SDL_RectEquals(&a.part, &b.part) && a.target.x == b.target.x &&
         a.target.y == b.target.y && a.target.w == b.target.w &&
         a.target.h == b.target.h && a.rotation == b.rotation &&
         a.alpha == b.alpha && a.straightCopy == b.straightCopy &&
         a.coversAll == b.coversAll;
}

bool CanvasFrames::SameAsShown(wsp::GXColor background) const {
  return holdsShown && making == shown && SameBackground(background);
}

bool CanvasFrames::SameBackground(wsp::GXColor background) const {
  return background.r == shownBackground.r &&
         background.g == shownBackground.g &&
         background.b == shownBackground.b && background.a == shownBackground.a;
}

// Compared place by place, a draw added or taken away in the middle makes
// every later place differ: a larger bound, never one that misses a pixel.
SDL_Rect CanvasFrames::ChangedBound(wsp::GXColor background, int width,
                                    int height) const {
  const SDL_Rect all{0, 0, width, height};
  if (!holdsShown || !SameBackground(background)) return all;
  SDL_Rect bound{0, 0, 0, 0};
  const size_t places = std::max(making.size(), shown.size());
  for (size_t i = 0; i < places; ++i) {
    const bool inMaking = i < making.size();
    const bool inShown = i < shown.size();
    if (inMaking && inShown && making[i] == shown[i]) continue;
    if (inMaking) Include(bound, Bound(making[i]));
    if (inShown) Include(bound, Bound(shown[i]));
  }
  if (bound.w <= 0 || bound.h <= 0) return {0, 0, 0, 0};
  return Within(bound, all);
}

// Copied rather than swapped: each vector keeps the capacity of the
// largest frame it held, so a steady frame loop allocates nothing once the
// largest frame was made, as with the frame's draw records.
void CanvasFrames::Shown(wsp::GXColor background) {
  shown = making;
  making.clear();
  shownBackground = background;
  holdsShown = true;
}

void CanvasFrames::Forget() {
  making.clear();
  shown.clear();
  holdsShown = false;
}

}  // namespace platform
