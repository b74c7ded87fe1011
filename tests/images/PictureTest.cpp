// Every embedded picture checked from its bytes: the PNG format and size the
// loader relies on, and the parts of each picture that the rest of the
// program relies on (key positions, glyph cells, the hand's tip, bleed).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PictureFacts.h"
#include "PngCodec.h"
#include "Sprites/BlackSpeck.h"
#include "Sprites/CalcBackground.h"
#include "Sprites/CalcFont32.h"
#include "Sprites/CalcFont32Metrics.h"
#include "Sprites/CourierNewFont16.h"
#include "Sprites/EmbeddedPictures.h"
#include "Sprites/HandPointer.h"

namespace {

// The embedded table in load order, each picture with what is known of it.
struct Embedded {
  const EmbeddedPicture& picture;
  const PictureFacts& facts;
};

std::vector<Embedded> All() {
  std::vector<Embedded> all;
  for (int i = 0; i < kNumEmbeddedPictures; ++i) {
    EXPECT_STREQ(kEmbeddedPictures[i].szName, kPictureFacts[i].szName);
    all.push_back({kEmbeddedPictures[i], kPictureFacts[i]});
  }
  return all;
}

PngCodec::Pixels Decoded(const unsigned char* pBytes, int nSize) {
  PngCodec::Pixels pixels;
  EXPECT_TRUE(PngCodec::Decode(pBytes, static_cast<size_t>(nSize), pixels));
  return pixels;
}

const uint8_t* At(const PngCodec::Pixels& p, int x, int y) {
  return &p.rgba[(static_cast<size_t>(y) * p.nWidth + x) * 4];
}

TEST(Pictures, FormatAndSizeFromTheEmbeddedBytes) {
  for (const Embedded& e : All()) {
    SCOPED_TRACE(e.facts.szName);
    const EmbeddedPicture& pic = e.picture;
    PngCodec::Header h;
    ASSERT_TRUE(
        PngCodec::ReadHeader(pic.pBytes, static_cast<size_t>(pic.nSize), h));
    EXPECT_EQ(h.nWidth, e.facts.nWidth);
    EXPECT_EQ(h.nHeight, e.facts.nHeight);
    EXPECT_EQ(h.nBitDepth, 8);
    EXPECT_EQ(h.nColourType, 6);  // RGBA
    EXPECT_EQ(h.nInterlace, 0);
    EXPECT_EQ(h.nWidth % 4, 0u);
    EXPECT_EQ(h.nHeight % 4, 0u);
    // The size constant covers the whole file, no more and no less.
    EXPECT_TRUE(
        PngCodec::EndsWithIend(pic.pBytes, static_cast<size_t>(pic.nSize)));
  }
}

// Opaque pictures cover the screen; the others have a clear ground whose
// pixels next to the drawing carry a neighbour's colour, never a dark fringe.
TEST(Pictures, OpaqueOrBledTransparentGround) {
  for (const Embedded& e : All()) {
    SCOPED_TRACE(e.facts.szName);
    const PngCodec::Pixels p = Decoded(e.picture.pBytes, e.picture.nSize);
    ASSERT_EQ(p.nWidth, static_cast<int>(e.facts.nWidth));
    if (e.facts.bOpaque) {
      for (size_t i = 3; i < p.rgba.size(); i += 4)
        ASSERT_EQ(p.rgba[i], 255) << "pixel " << i / 4;
      continue;
    }
    EXPECT_EQ(At(p, 0, 0)[3], 0);
    int nBledChecked = 0;
    for (int y = 0; y < p.nHeight; ++y) {
      for (int x = 0; x < p.nWidth; ++x) {
        if (At(p, x, y)[3] != 0) continue;
        bool bHasVisible = false;
        bool bMatches = false;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= p.nWidth || ny >= p.nHeight) continue;
            const uint8_t* n = At(p, nx, ny);
            if (n[3] == 0) continue;
            bHasVisible = true;
            bMatches |= std::equal(n, n + 3, At(p, x, y));
          }
        }
        if (!bHasVisible) continue;
        ++nBledChecked;
        ASSERT_TRUE(bMatches)
            << "clear pixel " << x << "," << y << " has no neighbour's colour";
      }
    }
    EXPECT_GT(nBledChecked, 0);
  }
}

// The keypad's keys lie exactly where the object map puts them: black
// outline on the rectangle's edge, light blue face inside, shell outside.
TEST(Pictures, KeypadKeysFillTheirRectangles) {
  const PngCodec::Pixels p = Decoded(CalcBackground, CalcBackground_size);
  struct Rect {
    int xMin, yMin, xMax, yMax;
  };
  std::vector<Rect> keys;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < (row == 3 ? 5 : 4); ++col) {
      keys.push_back(
          {125 + 100 * col, 155 + 60 * row, 200 + 100 * col, 205 + 60 * row});
    }
  }
  keys.push_back({247, 95, 375, 142});  // Clear
  for (const Rect& r : keys) {
    SCOPED_TRACE(::testing::Message() << "key at " << r.xMin << "," << r.yMin);
    const int midY = (r.yMin + r.yMax) / 2;
    const uint8_t* outline = At(p, r.xMin + 1, midY);
    EXPECT_LT(std::max({outline[0], outline[1], outline[2]}), 60);
    const uint8_t* outlineRight = At(p, r.xMax - 1, midY);
    EXPECT_LT(std::max({outlineRight[0], outlineRight[1], outlineRight[2]}),
              60);
    const uint8_t* face = At(p, r.xMin + 6, r.yMax - 6);
    EXPECT_GT(face[2], 200);
    EXPECT_GT(face[2], face[0] + 20);
    const uint8_t* shell = At(p, r.xMin - 4, midY);
    EXPECT_LT(shell[2], 120);
  }
}

// Every display text is drawn from x 25 to 610 in cells of y 35 to 71: all of
// it must be light glass.
TEST(Pictures, DisplayStripIsLightWhereTextGoes) {
  const PngCodec::Pixels p = Decoded(CalcBackground, CalcBackground_size);
  for (int y = 30; y <= 77; ++y) {
    for (int x = 20; x <= 615; ++x) {
      const uint8_t* c = At(p, x, y);
      ASSERT_GT(std::min({c[0], c[1], c[2]}), 150) << x << "," << y;
    }
  }
}

// Glyph sheets: empty cells where the layout wants them, the same hollow box
// for every other control code, black ink in every printable cell that has
// a glyph, and the same measurement of the keypad sheet's cells.
TEST(Pictures, GlyphSheetsFollowTheLatin1Layout) {
  struct Sheet {
    const char* szName;
    const unsigned char* pBytes;
    int nSize;
    int nCellW;
    int nCellH;
  };
  const Sheet sheets[] = {
      {"CalcFont32", CalcFont32, CalcFont32_size, 19, 37},
      {"CourierNewFont16", CourierNewFont16, CourierNewFont16_size, 10, 19}};
  for (const Sheet& s : sheets) {
    SCOPED_TRACE(s.szName);
    const PngCodec::Pixels p = Decoded(s.pBytes, s.nSize);
    ASSERT_EQ(p.nWidth, 16 * s.nCellW);
    ASSERT_EQ(p.nHeight, 16 * s.nCellH);
    auto cell = [&](int code) {
      std::vector<uint8_t> alpha;
      for (int y = 0; y < s.nCellH; ++y) {
        for (int x = 0; x < s.nCellW; ++x) {
          const uint8_t* c =
              At(p, (code % 16) * s.nCellW + x, (code / 16) * s.nCellH + y);
          EXPECT_TRUE(c[3] == 0 || (c[0] == 0 && c[1] == 0 && c[2] == 0))
              << "ink not black";
          alpha.push_back(c[3]);
        }
      }
      return alpha;
    };
    auto inked = [](const std::vector<uint8_t>& a) {
      return std::count_if(a.begin(), a.end(), [](uint8_t v) { return v > 0; });
    };
    for (int code : {0, 9, 10, 13, 32, 160})
      EXPECT_EQ(inked(cell(code)), 0) << "code " << code;
    const std::vector<uint8_t> box = cell(1);
    EXPECT_GT(inked(box), 0);
    for (int code = 2; code < 160; ++code) {
      const bool bControl = code < 32 || code >= 127;
      if (code == 9 || code == 10 || code == 13 || !bControl) continue;
      EXPECT_EQ(cell(code), box) << "code " << code;
    }
    for (int code : {int{'0'}, int{'1'}, int{'9'}, int{'.'}, int{'-'}, int{'A'},
                     int{'e'}, int{':'}, 0xC9, 0xFF}) {
      EXPECT_GT(inked(cell(code)), 4) << "code " << code;
      EXPECT_NE(cell(code), box) << "code " << code;
    }
  }
}

TEST(Pictures, FontMetricsAdvanceEveryPrintableCodeByACell) {
  ASSERT_EQ(CalcFont32Metrics_size, 256);
  for (int code = 0; code < 256; ++code) {
    const int expected = (code == 9 || code == 10 || code == 13) ? 0 : 19;
    EXPECT_EQ(CalcFont32Metrics[code], expected) << "code " << code;
  }
}

// The view puts the hand's centre on the pointer; the finger must point
// just above it, at row 42, column 48.
TEST(Pictures, HandPointsWithItsIndexFingerAtRow42Column48) {
  const PngCodec::Pixels p = Decoded(HandPointer, HandPointer_size);
  int nTop = -1;
  for (int y = 0; y < p.nHeight && nTop < 0; ++y) {
    for (int x = 0; x < p.nWidth; ++x) {
      if (At(p, x, y)[3] >= 128) {
        nTop = y;
        break;
      }
    }
  }
  ASSERT_EQ(nTop, 42);
  double sum = 0, weighted = 0;
  for (int x = 0; x < p.nWidth; ++x) {
    sum += At(p, x, 42)[3];
    weighted += (x + 0.5) * At(p, x, 42)[3];
  }
  EXPECT_NEAR(weighted / sum, 48.0, 0.75);
  // White inside the outline, below the tip.
  const uint8_t* finger = At(p, 48, 52);
  EXPECT_GT(std::min({finger[0], finger[1], finger[2]}), 220);
  EXPECT_EQ(finger[3], 255);
}

TEST(Pictures, SpeckIsASoftDotOfAboutFourPixelsInTheMiddle) {
  const PngCodec::Pixels p = Decoded(BlackSpeck, BlackSpeck_size);
  int left = 8, right = -1, top = 8, bottom = -1;
  bool bSoft = false;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const uint8_t a = At(p, x, y)[3];
      if (a > 0 && a < 200) bSoft = true;
      if (a < 128) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_TRUE(bSoft);
  EXPECT_EQ(left + right, 7);  // centred
  EXPECT_EQ(top + bottom, 7);
  EXPECT_GE(right - left + 1, 3);
  EXPECT_LE(right - left + 1, 5);
}

}  // namespace
