// The window's changed rectangle: the smallest one holding every pixel that
// differs from the canvas as last shown.

#include "ShownCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::ShownCanvas;

constexpr int kW = ShownCanvas::kCanvasWidth;
constexpr int kH = ShownCanvas::kCanvasHeight;
constexpr int kPitch = kW * 4 + 16;  // rows with a gap after them

struct Point {
  int x, y;
};

TEST(ShownCanvas, TheChangedRectangleHoldsEveryChangedPixel) {
  struct Case {
    const char* what;
    std::vector<Point> changed;
    platform::CanvasScaler::Part want;
  } cases[] = {
      {"nothing", {}, {0, 0, 0, 0}},
      {"the first pixel", {{0, 0}}, {0, 0, 1, 1}},
      {"the last pixel", {{kW - 1, kH - 1}}, {kW - 1, kH - 1, 1, 1}},
      {"two corners of a box", {{10, 200}, {300, 20}}, {10, 20, 291, 181}},
      {"a row's two ends", {{0, 7}, {kW - 1, 7}}, {0, 7, kW, 1}},
      // Rows below the first changed one reach further out, by less than
      // the 16 bytes compared at once, on either side.
      {"a wider row in the middle",
       {{100, 10}, {97, 30}, {103, 30}, {101, 50}},
       {97, 10, 7, 41}},
      {"the last row reaches out",
       {{321, 0}, {318, kH - 1}, {kW - 2, kH - 1}},
       {318, 0, kW - 2 - 318 + 1, kH}},
  };
  for (const Case& c : cases) {
    ShownCanvas shown;
    std::vector<u8> canvas(static_cast<size_t>(kPitch) * kH, 0);
    shown.Changed(canvas.data(), kPitch);  // shown as it is
    for (const Point& p : c.changed) canvas[p.y * kPitch + p.x * 4 + 1] = 9;
    platform::CanvasScaler::Part got = shown.Changed(canvas.data(), kPitch);
    EXPECT_EQ(got.w, c.want.w) << c.what;
    EXPECT_EQ(got.h, c.want.h) << c.what;
    if (c.want.w == 0) continue;
    EXPECT_EQ(got.x, c.want.x) << c.what;
    EXPECT_EQ(got.y, c.want.y) << c.what;
    // Now shown: the same canvas again changed nothing, and the change
    // undone is the same rectangle changed back.
    EXPECT_EQ(shown.Changed(canvas.data(), kPitch).w, 0) << c.what;
    for (const Point& p : c.changed) canvas[p.y * kPitch + p.x * 4 + 1] = 0;
    platform::CanvasScaler::Part back = shown.Changed(canvas.data(), kPitch);
    EXPECT_EQ(back.x, got.x) << c.what;
    EXPECT_EQ(back.y, got.y) << c.what;
    EXPECT_EQ(back.w, got.w) << c.what;
    EXPECT_EQ(back.h, got.h) << c.what;
  }
}

}  // namespace
