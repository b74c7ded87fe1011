#include "ShownCanvas.h"

#include <algorithm>
#include <cstring>

namespace platform {

// Rows are told apart whole first; only a changed row is looked at pixel
// by pixel, from both ends.
CanvasScaler::Part ShownCanvas::Changed(const u8* pixels, int pitch) {
  size_t rowBytes = static_cast<size_t>(kCanvasWidth) * 4;
  if (shown.size() != rowBytes * kCanvasHeight) {
    shown.assign(rowBytes * kCanvasHeight, 0);
  }
  int top = kCanvasHeight, bottom = -1, left = kCanvasWidth, right = -1;
  for (int y = 0; y < kCanvasHeight; ++y) {
    const u8* row = pixels + static_cast<size_t>(y) * pitch;
    u8* last = &shown[static_cast<size_t>(y) * rowBytes];
    if (std::memcmp(row, last, rowBytes) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    int x = 0;
    while (std::memcmp(row + x * 4, last + x * 4, 4) == 0) ++x;
    int xEnd = kCanvasWidth;
    while (std::memcmp(row + (xEnd - 1) * 4, last + (xEnd - 1) * 4, 4) == 0)
      --xEnd;
    left = std::min(left, x);
    right = std::max(right, xEnd - 1);
    std::memcpy(last, row, rowBytes);
  }
  if (bottom < 0) return {0, 0, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace platform
