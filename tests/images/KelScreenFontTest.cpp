// The keypad font's pen, read from the headless console's draw trace, and
// what its draws put on the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DecodedPictures.h"
#include "HeadlessConsole.h"
#include "ImageServer.h"
#include "KelScreenFont.h"
#include "Sprites/CalcFont32Metrics.h"

namespace {

// Inked takes every pixel of another colour for part of a glyph, so this must be the window's
// background.
const wsp::GXColor kGlass{205, 220, 195, 255};

class KelScreenFontTest : public ::testing::Test {
 protected:
  // Runs once for the suite, and a failed assertion here means the tests have no sheet to draw
  // from.
  static void SetUpTestSuite() {
    ASSERT_TRUE(platform::UseHeadlessFace(platform::HeadlessOptions{}));
    ASSERT_TRUE(DecodedPictures());
  }

  void SetUp() override {
    window.InitVideo();
    window.SetBackground(kGlass);
    wsp::Image* sheet = isImageServer.GetCalcFont32Image();
    // The sheet is a grid of 16 by 16 cells, one for each character code, so a cell is a sixteenth
    // of the sheet each way.
    font.Initialize(sheet, static_cast<int>(sheet->GetWidth() / 16),
                    static_cast<int>(sheet->GetHeight() / 16),
                    CalcFont32Metrics);
    window.Flush();  // starts from an empty frame
  }

  wsp::GameWindow window;
  KelScreenFont font;
};

struct Glyph {
  // The cell index in the sheet, which equals the character code taken as unsigned: 0xF5 is cell
  // 245, not a negative number.
  u32 frame;
  f32 x;
};

TEST_F(KelScreenFontTest, PenAdvancesByTheWidthTable) {
  struct Case {
    const char* what;
    std::string text;
    int x;
    int y;
    int nTransparency;
    std::vector<Glyph> glyphs;
    // The low byte of nTransparency: 256 leaves 0, and 0x180 leaves 0x80.
    u8 alpha;
  };
  // Digits, the minus and the point advance the pen by 19, so "12" at 572 puts its second glyph at
  // 591. Control characters are still drawn, each from its own cell, but leave the pen where it
  // is.
  const Case cases[] = {
      {"two digits", "12", 572, 35, 255, {{'1', 572}, {'2', 591}}, 255},
      {"a tab advances 0",
       "1\t2",
       100,
       35,
       255,
       {{'1', 100}, {9, 119}, {'2', 119}},
       255},
      {"line feed and return advance 0",
       "4\n\r5",
       0,
       35,
       255,
       {{'4', 0}, {10, 19}, {13, 19}, {'5', 19}},
       255},
      {"empty string", "", 300, 35, 255, {}, 255},
      {"256 is transparency 0", "7", 10, 35, 256, {{'7', 10}}, 0},
      {"only the low byte counts", "8", 10, 35, 0x180, {{'8', 10}}, 0x80},
      {"high codes use their own cell",
       "\xF5\xA0"
       "A",
       50,
       35,
       255,
       {{0xF5, 50}, {0xA0, 69}, {'A', 88}},
       255},
      {"y is the top of every cell",
       "-3.5",
       25,
       200,
       255,
       {{'-', 25}, {'3', 44}, {'.', 63}, {'5', 82}},
       255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    font.DisplayText(c.x, c.y, c.text.c_str(), c.nTransparency);
    // The draws must be read before Flush, which ends the frame and leaves the next case an empty
    // one.
    const std::vector<platform::DrawRecord> draws =
        platform::headless::PendingDraws();
    window.Flush();
    // Stops here on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(draws.size(), c.glyphs.size());
    for (size_t i = 0; i < draws.size(); ++i) {
      EXPECT_EQ(draws[i].image, "CalcFont32");
      EXPECT_EQ(draws[i].frame, c.glyphs[i].frame) << "glyph " << i;
      EXPECT_EQ(draws[i].x, c.glyphs[i].x) << "glyph " << i;
      EXPECT_EQ(draws[i].y, static_cast<f32>(c.y));
      EXPECT_FALSE(draws[i].refPixel);
      EXPECT_EQ(draws[i].zoom, 1.0f);
      EXPECT_EQ(draws[i].alpha, c.alpha);
    }
  }
}

// Bounding box of the pixels that differ from the glass colour.
struct Box {
  // The box starts inside out, so the first inked pixel sets all four sides, and right stays -1 if
  // there is none.
  int left = 640, top = 480, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};

Box Inked() {
  const std::vector<u8>& shown = platform::headless::ShownPixels();
  Box box;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Pixels are stored row by row, 4 bytes each; only the three colour bytes are compared.
      const u8* p = &shown[(y * 640 + x) * 4];
      if (p[0] == kGlass.r && p[1] == kGlass.g && p[2] == kGlass.b) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

TEST_F(KelScreenFontTest, GlyphsLandInTheirCells) {
  font.DisplayText(572, 35, "12", 255);
  window.Flush();
  const Box both = Inked();
  ASSERT_FALSE(both.Empty());
  EXPECT_GE(both.left, 572);
  // Two cells of 19 from 572 end at pixel 572 + 38 - 1 = 609.
  EXPECT_LE(both.right, 572 + 2 * 19 - 1);
  EXPECT_GE(both.top, 35);
  EXPECT_LE(both.bottom, 35 + 36);

  // The "2" is drawn alone where the pen stood after the "1", at 572 + 19. Its right edge must
  // match that of the pair, which shows that the second glyph really landed there.
  font.DisplayText(591, 35, "2", 255);
  window.Flush();
  const Box two = Inked();
  ASSERT_FALSE(two.Empty());
  EXPECT_GE(two.left, 591);
  EXPECT_EQ(two.right, both.right);
}

TEST_F(KelScreenFontTest, NothingVisibleWithTransparency256) {
  // The low byte of 256 is 0, so the glyphs are drawn with alpha 0 and the glass shows unchanged.
  font.DisplayText(25, 35, "88888888", 256);
  window.Flush();
  EXPECT_TRUE(Inked().Empty());
}

TEST_F(KelScreenFontTest, AFontNeverInitialisedDrawsNothing) {
  KelScreenFont blank;
  blank.DisplayText(25, 35, "12", 255);
  // Without Initialize there is no sheet or width table; a null text must not queue a draw either.
  blank.DisplayText(25, 35, nullptr, 255);
  EXPECT_TRUE(platform::headless::PendingDraws().empty());
}

}  // namespace
