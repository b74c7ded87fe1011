// When the display's text counts as changed, for --print-display and the
// page's reading out: a frame of other pictures, the splash, neither
// changes the text nor makes the same text count again afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayWatch.h"

namespace {

using platform::DrawRecord;

// A frame with the keypad's background and, unless text is null, the
// display's glyphs, one sheet frame per character as the font draws them.
std::vector<DrawRecord> Frame(const char* text) {
  std::vector<DrawRecord> draws;
  draws.push_back({"CalcBackground", 0, 0, 0, false, 1, 0, 255});
  if (text) {
    float x = 600;
    for (const char* c = text; *c; ++c, x += 19) {
      draws.push_back({"CalcFont32", static_cast<unsigned char>(*c), x, 35,
                       false, 1, 0, 255});
    }
  }
  draws.push_back({"HandPointer", 0, 320, 240, true, 1, 0, 255});
  return draws;
}

TEST(DisplayWatch, ReportsEachNewTextOnceAndIgnoresFramesWithoutText) {
  struct Case {
    const char* shown;  // null: a frame without display text
    bool changed;
    const char* text;  // Text() afterwards
  };
  const Case cases[] = {
      {nullptr, false, ""}, {"0", true, "0"},      {"0", false, "0"},
      {"6", true, "6"},     {nullptr, false, "6"}, {"6", false, "6"},
      {"42", true, "42"},   {"4", true, "4"},      {"-0", true, "-0"},
  };
  desktop::DisplayWatch watch;
  int frame = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(watch.Changed(Frame(c.shown)), c.changed)
        << "frame " << frame << " showing " << (c.shown ? c.shown : "no text");
    EXPECT_EQ(watch.Text(), c.text) << "frame " << frame;
    ++frame;
  }
}

}  // namespace
