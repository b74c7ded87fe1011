// The sprite kit drawn on the headless face, judged by the pixels shown.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "HeadlessConsole.h"
#include "SpriteKit.h"
#include "TempFolder.h"
#include "PngCodec.h"

namespace {

using Rgba = PngCodec::Rgba;

const wsp::GXColor kWhite{255, 255, 255, 255};

class KitPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::UseHeadlessFace(platform::HeadlessOptions{}));
    window.InitVideo();
    window.SetBackground(kWhite);
  }

  wsp::Image& Load(const std::vector<u8>& bytes) {
    images.emplace_back(new wsp::Image);
    EXPECT_EQ(images.back()->LoadImage(bytes.data(), wsp::IMG_LOAD_TYPE_BUFFER,
                                       bytes.size()),
              wsp::IMG_LOAD_ERROR_NONE);
    return *images.back();
  }

  const u8* Pixel(int x, int y) const {
    return &platform::headless::ShownPixels()[(y * 640 + x) * 4];
  }
  bool IsWhite(int x, int y) const {
    const u8* p = Pixel(x, y);
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
  }
  bool IsDark(int x, int y) const { return Pixel(x, y)[0] < 60; }

  // Bounding box of the pixels that are not white.
  struct Box {
    int left = 640, top = 480, right = -1, bottom = -1;
  };
  Box Drawn() const {
    Box box;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (IsWhite(x, y)) continue;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
    }
    return box;
  }

  wsp::GameWindow window;
  std::vector<std::unique_ptr<wsp::Image>> images;
};

TEST_F(KitPixels, FlushShowsTheBackgroundAndCountsFrames) {
  window.SetBackground({0, 0, 128, 255});
  window.Flush();
  EXPECT_EQ(platform::headless::FrameNumber(), 1);
  const u8* p = Pixel(320, 240);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[2], 128);
  EXPECT_EQ(wsp::GameWindow::GetWidth(), 640u);
  EXPECT_EQ(wsp::GameWindow::GetHeight(), 480u);
}

// A first draw that covers the whole screen opaquely stands in for the
// clear; anything less must still get the background underneath.
TEST_F(KitPixels, OnlyAFullOpaqueCoverReplacesTheBackground) {
  wsp::Image& red = Load(PngCodec::Solid(640, 480, {255, 0, 0, 255}));
  wsp::Image& block = Load(PngCodec::Solid(8, 8, {0, 0, 0, 255}));
  wsp::Sprite screen;
  screen.SetImage(&red);
  wsp::Sprite small;
  small.SetImage(&block);
  small.SetPosition(300, 200);
  struct Case {
    const char* what;
    f32 x;
    u8 transparency;
    int pixelX;
    int pixelY;
    Rgba expected;
  };
  const Case cases[] = {
      {"full cover", 0, 255, 639, 479, {255, 0, 0, 255}},
      {"no cover: the red frame is gone",
       -1,
       255,
       639,
       479,
       {255, 255, 255, 255}},
      {"shifted by a pixel", 1, 255, 0, 0, {255, 255, 255, 255}},
      {"faded: blends over the background",
       0,
       200,
       320,
       240,
       {255, 55, 55, 255}},
  };
  for (const Case& c : cases) {
    // Every case follows a frame of plain red, left in the canvas.
    screen.SetPosition(0, 0);
    screen.SetTransparency(255);
    screen.Draw();
    window.Flush();
    if (c.x >= 0) {
      screen.SetPosition(c.x, 0);
      screen.SetTransparency(c.transparency);
      screen.Draw();
    }
    small.Draw();
    window.Flush();
    const u8* p = Pixel(c.pixelX, c.pixelY);
    // SDL's fast blend may lose two levels: (255 * 200 >> 8) + (255 * 55 >> 8).
    EXPECT_NEAR(p[0], c.expected.r, 2) << c.what;
    EXPECT_NEAR(p[1], c.expected.g, 2) << c.what;
    EXPECT_NEAR(p[2], c.expected.b, 2) << c.what;
    EXPECT_TRUE(IsDark(303, 203)) << c.what;
  }
}

// The shown picture is copied out of the canvas only once somebody asks; a
// caller who asked keeps getting every frame. The next frame's draws reach
// the canvas only at its Flush, so the shown picture is there to be asked
// for first while that frame is being drawn.
TEST_F(KitPixels, ShownPixelsAreCopiedForThoseWhoAsk) {
  TempFolder folder;
  wsp::Image& block = Load(PngCodec::Solid(8, 8, {0, 0, 0, 255}));
  wsp::Sprite sprite;
  sprite.SetImage(&block);
  window.Flush();
  sprite.Draw();
  EXPECT_TRUE(IsWhite(2, 2)) << "asked first while the next frame is drawn";
  EXPECT_TRUE(platform::headless::SaveShownPixels(folder.File("last.png")));
  window.Flush();
  EXPECT_FALSE(IsWhite(2, 2)) << "the frame with the block";
  sprite.SetPosition(100, 100);
  sprite.Draw();
  EXPECT_FALSE(IsWhite(2, 2)) << "still the shown frame while drawing";
  window.Flush();
  EXPECT_TRUE(IsWhite(2, 2));
  EXPECT_TRUE(IsDark(102, 102));
  EXPECT_TRUE(platform::headless::SaveShownPixels(folder.File("shown.png")));
}

// The screen is opaque however see-through the sprites drawn on it: the
// blender must not leave its lowered alpha in what is shown or saved.
TEST_F(KitPixels, WhatIsShownAndSavedIsOpaque) {
  wsp::Image& speck = Load(PngCodec::Solid(8, 8, {0, 0, 0, 200}));
  wsp::Sprite sprite;
  sprite.SetImage(&speck);
  sprite.SetTransparency(200);
  for (int i = 0; i < 40; ++i) {
    sprite.SetPosition(static_cast<f32>(i * 3), static_cast<f32>(i * 2));
    sprite.Draw();
  }
  window.Flush();
  const std::vector<u8>& shown = platform::headless::ShownPixels();
  ASSERT_EQ(shown.size(), 640u * 480 * 4);
  long seeThrough = 0;
  for (size_t i = 3; i < shown.size(); i += 4) seeThrough += shown[i] != 255;
  EXPECT_EQ(seeThrough, 0);
  EXPECT_GE(Drawn().right, 0) << "the specks were drawn";
  const std::string path = ::testing::TempDir() + "opaque.png";
  ASSERT_TRUE(platform::headless::SaveShownPixels(path));
  PngCodec::Pixels saved;
  ASSERT_TRUE(PngCodec::Read(path, saved));
  EXPECT_EQ(saved.nWidth, 640);
  EXPECT_EQ(saved.nHeight, 480);
  EXPECT_EQ(saved.rgba, shown);
}

TEST_F(KitPixels, TopLeftAndCentrePositioning) {
  wsp::Image& block = Load(PngCodec::Solid(20, 12, {0, 0, 0, 255}));
  wsp::Sprite sprite;
  sprite.SetImage(&block);
  sprite.SetPosition(100, 50);
  sprite.Draw();
  window.Flush();
  Box topLeft = Drawn();
  EXPECT_EQ(topLeft.left, 100);
  EXPECT_EQ(topLeft.top, 50);
  EXPECT_EQ(topLeft.right, 119);
  EXPECT_EQ(topLeft.bottom, 61);

  sprite.SetRefPixelPositioning(wsp::REFPIXEL_POS_PIXEL);
  sprite.Draw();
  window.Flush();
  Box centred = Drawn();
  EXPECT_EQ(centred.left, 90);
  EXPECT_EQ(centred.top, 44);
  EXPECT_EQ(centred.right, 109);
  EXPECT_EQ(centred.bottom, 55);
}

// The standard ring, 80 x 56: a frame 6 pixels wide round a see-through
// hole.
std::vector<u8> RingPicture() {
  return PngCodec::Make(80, 56, [](u32 x, u32 y) {
    bool edge = x < 6 || y < 6 || x >= 74 || y >= 50;
    return edge ? Rgba{0, 0, 0, 255} : Rgba{0, 0, 0, 0};
  });
}

class RingPixels : public KitPixels {
 protected:
  // The ring drawn at 220, 210 at zoom, and where it left pixels.
  Box DrawnRing(float zoom) {
    wsp::Sprite sprite;
    sprite.SetImage(&ring);
    sprite.SetPosition(220, 210);
    sprite.SetZoom(zoom);
    sprite.Draw();
    window.Flush();
    return Drawn();
  }

  wsp::Image& ring = Load(RingPicture());
};

TEST_F(RingPixels, ZoomedRingShrinksAboutItsCentre) {
  Box full = DrawnRing(1.0f);
  Box zoomed = DrawnRing(0.8f);
  EXPECT_EQ(full.right - full.left + 1, 80);
  EXPECT_NEAR(zoomed.right - zoomed.left + 1, 64, 1);
  EXPECT_NEAR(zoomed.bottom - zoomed.top + 1, 45, 1);
  // Same centre, within the half pixel a shrunk odd size cannot split.
  EXPECT_NEAR((zoomed.left + zoomed.right) / 2.0,
              (full.left + full.right) / 2.0, 1.0);
  EXPECT_NEAR((zoomed.top + zoomed.bottom) / 2.0,
              (full.top + full.bottom) / 2.0, 1.0);
  EXPECT_TRUE(IsWhite(260, 238)) << "the ring's hole stays see-through";
}

// A pressed ring at 0.8 is 44.8 pixels high: 5.6 pixels in on each side,
// so the whole-pixel insets top and bottom (and left and right) are equal.
TEST_F(RingPixels, AShrunkRingHasEqualInsetsOnOppositeSides) {
  Box zoomed = DrawnRing(0.8f);
  EXPECT_EQ(zoomed.left - 220, 220 + 79 - zoomed.right);
  EXPECT_EQ(zoomed.top - 210, 210 + 55 - zoomed.bottom);
}

// How much of the screen a picture covers, in pixels: each pixel counts
// by how dark it is over the white background.
double Coverage(const std::vector<u8>& shown) {
  double covered = 0;
  for (size_t i = 0; i < shown.size(); i += 4)
    covered += (255 - shown[i]) / 255.0;
  return covered;
}

// An opaque block keeps its area at every angle, its outer half pixel
// included (turned by SDL alone it lost a sixth of it at 45 degrees).
TEST_F(KitPixels, ATurnedBlockCoversItsWholeArea) {
  wsp::Image& block = Load(PngCodec::Make(16, 12, [](u32, u32) {
    return Rgba{0, 0, 0, 255};
  }));
  wsp::Sprite sprite;
  sprite.SetImage(&block);
  sprite.SetRefPixelPositioning(wsp::REFPIXEL_POS_PIXEL);
  sprite.SetPosition(320, 240);
  for (float degrees : {0.0f, 10.0f, 30.0f, 45.0f, 60.0f, 90.0f, 135.0f}) {
    sprite.SetRotation(degrees);
    sprite.Draw();
    window.Flush();
    EXPECT_NEAR(Coverage(platform::headless::ShownPixels()), 192.0, 192 * 0.03)
        << degrees << " degrees";
  }
}

TEST_F(KitPixels, RotationTurnsClockwise) {
  // A wide bar with a dark marker at its right end.
  wsp::Image& bar = Load(PngCodec::Make(40, 8, [](u32 x, u32) {
    return x >= 32 ? Rgba{0, 0, 0, 255} : Rgba{200, 200, 200, 255};
  }));
  wsp::Sprite sprite;
  sprite.SetImage(&bar);
  sprite.SetRefPixelPositioning(wsp::REFPIXEL_POS_PIXEL);
  sprite.SetPosition(320, 240);
  sprite.SetRotation(90.0f);
  sprite.Draw();
  window.Flush();
  // Clockwise on a y-down screen: the right end swings down.
  EXPECT_TRUE(IsDark(320, 256));
  EXPECT_FALSE(IsDark(320, 224));
  EXPECT_TRUE(IsWhite(336, 240)) << "nothing left where the end was";
}

// SDL's fast blend divides by 256 where the arithmetic divides by 255, so
// a blended channel may lie one level off; nothing and full cover are exact.
TEST_F(KitPixels, TransparencyOverWhiteGivesTheBlendedValue) {
  struct Case {
    Rgba colour;
    u8 transparency;
    u8 expected;  // red channel over white
    int slack;
  };
  const Case cases[] = {
      {{0, 0, 0, 255}, 200, 55, 1},  // 255 * (1 - 200/255)
      {{0, 0, 0, 255}, 60, 195, 1},  {{0, 0, 0, 255}, 255, 0, 0},
      {{0, 0, 0, 255}, 0, 255, 0},    // draws nothing
      {{0, 0, 0, 128}, 255, 127, 1},  // the picture's own alpha
      {{0, 0, 0, 128}, 200, 155, 1},  // both: 255 * (1 - 128/255 * 200/255)
  };
  for (const Case& c : cases) {
    wsp::Image& image = Load(PngCodec::Solid(8, 8, c.colour));
    wsp::Sprite sprite;
    sprite.SetImage(&image);
    sprite.SetPosition(10, 10);
    sprite.SetTransparency(c.transparency);
    sprite.Draw();
    window.Flush();
    EXPECT_NEAR(Pixel(13, 13)[0], c.expected, c.slack)
        << "transparency " << int(c.transparency) << " alpha "
        << int(c.colour.a);
  }
}

// Transparency multiplies the picture's alpha: a faded opaque picture looks
// exactly like the same picture with that alpha of its own, also when it is
// zoomed or turned, and a picture faded in more ways than are kept ready
// still blends the same, within a level.
TEST_F(KitPixels, TransparencyActsAsThePicturesAlpha) {
  struct Case {
    f32 zoom;
    f32 rotation;
  };
  for (const Case& c :
       {Case{1.0f, 0.0f}, Case{0.75f, 0.0f}, Case{1.0f, 30.0f}}) {
    auto draw = [&](const Rgba& colour, u8 transparency) {
      wsp::Image& image = Load(PngCodec::Solid(16, 16, colour));
      wsp::Sprite sprite;
      sprite.SetImage(&image);
      sprite.SetRefPixelPositioning(wsp::REFPIXEL_POS_PIXEL);
      sprite.SetPosition(100, 100);
      sprite.SetZoom(c.zoom);
      sprite.SetRotation(c.rotation);
      sprite.SetTransparency(transparency);
      sprite.Draw();
      window.Flush();
      return platform::headless::ShownPixels();
    };
    std::vector<u8> faded = draw({40, 80, 120, 255}, 200);
    std::vector<u8> ownAlpha = draw({40, 80, 120, 200}, 255);
    EXPECT_EQ(faded, ownAlpha)
        << "zoom " << c.zoom << " rotation " << c.rotation;
  }

  wsp::Image& image = Load(PngCodec::Solid(8, 8, {0, 0, 0, 255}));
  wsp::Sprite sprite;
  sprite.SetImage(&image);
  sprite.SetPosition(10, 10);
  for (int transparency = 50; transparency <= 250; transparency += 25) {
    sprite.SetTransparency(static_cast<u8>(transparency));
    sprite.Draw();
    window.Flush();
    EXPECT_NEAR(Pixel(13, 13)[0], 255 - transparency, 1)
        << "transparency " << transparency;
  }
}

TEST_F(KitPixels, SheetFramesAreNumberedRowByRow) {
  // A 3 x 2 sheet of 8 x 4 cells; cell n has the grey level 40 n.
  wsp::Image& sheet = Load(PngCodec::Make(24, 8, [](u32 x, u32 y) {
    u8 level = static_cast<u8>(40 * ((y / 4) * 3 + x / 8));
    return Rgba{level, level, level, 255};
  }));
  wsp::Sprite sprite;
  sprite.SetImage(&sheet, 8, 4);
  EXPECT_EQ(sprite.GetFrameCount(), 6u);
  EXPECT_EQ(sprite.GetWidth(), 8u);
  EXPECT_EQ(sprite.GetHeight(), 4u);
  sprite.SetPosition(0, 0);
  for (u32 frame : {0u, 2u, 4u, 5u}) {
    sprite.SetFrame(frame);
    sprite.Draw();
    window.Flush();
    EXPECT_EQ(Pixel(4, 2)[0], 40 * frame) << "frame " << frame;
  }
  sprite.SetFrame(6);
  EXPECT_EQ(sprite.GetFrame(), 5u) << "a frame past the last is ignored";
}

TEST_F(KitPixels, NoDarkFringeFromTransparentTexels) {
  // White shape on a transparent black field, drawn zoomed over white:
  // filtering must never mix in the black of the invisible texels.
  wsp::Image& shape = Load(PngCodec::Make(16, 16, [](u32 x, u32 y) {
    bool inside = x >= 4 && x < 12 && y >= 4 && y < 12;
    return inside ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 0};
  }));
  wsp::Sprite sprite;
  sprite.SetImage(&shape);
  sprite.SetPosition(100, 100);
  sprite.SetZoom(2.5f);
  sprite.SetRotation(30.0f);
  sprite.Draw();
  window.Flush();
  for (int y = 60; y < 160; ++y) {
    for (int x = 60; x < 160; ++x) {
      ASSERT_GE(Pixel(x, y)[0], 250) << "dark fringe at " << x << ", " << y;
    }
  }
}

TEST_F(KitPixels, DrawsAreRecordedInOrder) {
  wsp::Image& named = Load(PngCodec::Solid(8, 8, {0, 0, 0, 255}));
  named.SetAssetName("BlackSpeck");
  wsp::Image& unnamed = Load(PngCodec::Solid(16, 12, {0, 0, 0, 255}));
  wsp::Sprite a;
  a.SetImage(&named);
  a.SetRefPixelPositioning(wsp::REFPIXEL_POS_PIXEL);
  a.SetPosition(390, 236);
  a.SetTransparency(200);
  a.Draw(5, 4);
  wsp::Sprite b;
  b.SetImage(&unnamed);
  b.SetZoom(0.8f);
  b.Draw();
  wsp::Sprite none;
  none.Draw();
  const auto& draws = platform::headless::PendingDraws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].image, "BlackSpeck");
  EXPECT_EQ(draws[0].x, 395);
  EXPECT_EQ(draws[0].y, 240);
  EXPECT_TRUE(draws[0].refPixel);
  EXPECT_EQ(draws[0].alpha, 200);
  EXPECT_EQ(draws[1].image, "16x12");
  EXPECT_FALSE(draws[1].refPixel);
  EXPECT_FLOAT_EQ(draws[1].zoom, 0.8f);
  window.Flush();
  EXPECT_TRUE(platform::headless::PendingDraws().empty());
}

TEST_F(KitPixels, SameDrawingGivesTheSamePixels) {
  wsp::Image& ring = Load(PngCodec::Make(80, 56, [](u32 x, u32 y) {
    return Rgba{static_cast<u8>(x * 3), static_cast<u8>(y * 4), 90,
                static_cast<u8>((x + y) % 2 ? 255 : 100)};
  }));
  std::vector<u8> first;
  for (int run = 0; run < 2; ++run) {
    wsp::Sprite sprite;
    sprite.SetImage(&ring);
    sprite.SetPosition(200, 200);
    sprite.SetZoom(0.75f);
    sprite.SetRotation(17.0f);
    sprite.Draw();
    window.Flush();
    if (run == 0) first = platform::headless::ShownPixels();
  }
  EXPECT_EQ(first, platform::headless::ShownPixels());
}

}  // namespace
