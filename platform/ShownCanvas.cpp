#include "ShownCanvas.h"

#include <cstring>

namespace platform {
namespace {

constexpr int kPixelBytes = 4;
constexpr int kChunkPixels = 4;  // 16 bytes, two 8-byte words

inline bool SamePixels(const u8* a, const u8* b, int pixels) {
  return std::memcmp(a, b, static_cast<size_t>(pixels) * kPixelBytes) == 0;
}

// Two words read apart from their alignment; equal or not is all that is
// asked, so their byte order does not matter.
inline bool SameChunk(const u8* a, const u8* b) {
  u64 a0, a1, b0, b1;
  std::memcpy(&a0, a, 8);
  std::memcpy(&a1, a + 8, 8);
  std::memcpy(&b0, b, 8);
  std::memcpy(&b1, b + 8, 8);
  return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

// The first pixel before end that differs; end when none does.
int FirstDiffering(const u8* row, const u8* last, int end) {
  if (SamePixels(row, last, end)) return end;
  int x = 0;
  while (x + kChunkPixels <= end &&
         SameChunk(row + x * kPixelBytes, last + x * kPixelBytes)) {
    x += kChunkPixels;
  }
  while (x < end &&
         SamePixels(row + x * kPixelBytes, last + x * kPixelBytes, 1))
    ++x;
  return x;
}

// The last pixel after from that differs; from when none does.
int LastDiffering(const u8* row, const u8* last, int from, int width) {
  if (SamePixels(row + (from + 1) * kPixelBytes,
                 last + (from + 1) * kPixelBytes, width - from - 1)) {
    return from;
  }
  int end = width;
  while (end - kChunkPixels > from &&
         SameChunk(row + (end - kChunkPixels) * kPixelBytes,
                   last + (end - kChunkPixels) * kPixelBytes)) {
    end -= kChunkPixels;
  }
  while (end - 1 > from && SamePixels(row + (end - 1) * kPixelBytes,
                                      last + (end - 1) * kPixelBytes, 1)) {
    --end;
  }
  return end - 1;
}

}  // namespace

// The first and the last changed rows are found by whole rows (of
// within), from the top and from the bottom; rows between them are looked
// at only outside the columns already known to have changed, 16 bytes at a
// time from both ends, so a small change costs about one comparison of
// within and a large one less. Only the changed rectangle is copied as
// shown: every pixel outside it is equal already.
CanvasScaler::Part ShownCanvas::Changed(const u8* pixels, int pitch,
                                        const CanvasScaler::Part& within) {
  const size_t rowBytes = static_cast<size_t>(kCanvasWidth) * kPixelBytes;
  if (shown.size() != rowBytes * kCanvasHeight) {
    shown.assign(rowBytes * kCanvasHeight, 0);
  }
  if (within.w <= 0 || within.h <= 0) return {0, 0, 0, 0};
  // Rows start at within's left edge; columns below count from there.
  auto row = [&](int y) {
    return pixels + static_cast<size_t>(y) * pitch + within.x * kPixelBytes;
  };
  auto last = [&](int y) {
    return &shown[static_cast<size_t>(y) * rowBytes + within.x * kPixelBytes];
  };
  const int width = within.w;
  int top = within.y;
  const int end = within.y + within.h;
  while (top < end && SamePixels(row(top), last(top), width)) ++top;
  if (top == end) return {0, 0, 0, 0};
  int bottom = end - 1;
  while (SamePixels(row(bottom), last(bottom), width)) --bottom;
  int left = width;
  int right = -1;
  for (int y = top; y <= bottom; ++y) {
    left = FirstDiffering(row(y), last(y), left);
    right = LastDiffering(row(y), last(y), right, width);
  }
  const int changedWidth = right - left + 1;
  for (int y = top; y <= bottom; ++y) {
    std::memcpy(last(y) + left * kPixelBytes, row(y) + left * kPixelBytes,
                static_cast<size_t>(changedWidth) * kPixelBytes);
  }
  return {within.x + left, top, changedWidth, bottom - top + 1};
}

}  // namespace platform
