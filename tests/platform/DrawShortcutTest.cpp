// The cheap ways the kit draws on the headless face (only the visible part
// of an unscaled frame; a scaled frame made once by the kit's scaler; both
// blended by the kit itself) against the plain way through SDL's renderer:
// the pixels must be the same; and which draws the headless face needs
// SDL's renderer for at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessConsole.h"
#include "HeadlessFace.h"
#include "ImageData.h"
#include "SpriteKit.h"
#include "PngCodec.h"

namespace {

using Rgba = PngCodec::Rgba;

// A 3 x 2 sheet of 16 x 16 cells, mostly see-through: cell n holds a soft
// dot whose place and colour depend on n, with a few texels of their own
// faint alpha; the last cell is empty.
std::vector<u8> Sheet() {
  return PngCodec::Make(48, 32, [](u32 x, u32 y) {
    u32 cell = (y / 16) * 3 + x / 16;
    if (cell == 5) return Rgba{0, 0, 0, 0};
    int cx = static_cast<int>(3 + cell * 2);
    int cy = static_cast<int>(4 + cell);
    int dx = static_cast<int>(x % 16) - cx;
    int dy = static_cast<int>(y % 16) - cy;
    int d2 = dx * dx + dy * dy;
    if (d2 > 12) return Rgba{0, 0, 0, 0};
    return Rgba{static_cast<u8>(40 * cell), static_cast<u8>(x * 5),
                static_cast<u8>(y * 7), static_cast<u8>(255 - d2 * 20)};
  });
}

// A busy opaque screen, so that every blend shows.
std::vector<u8> Backdrop() {
  return PngCodec::Make(640, 480, [](u32 x, u32 y) {
    return Rgba{static_cast<u8>(x), static_cast<u8>(y), static_cast<u8>(x ^ y),
                255};
  });
}

struct Draw {
  u32 frame;
  f32 x;
  f32 y;
  bool centred;
  f32 zoom;
  u8 transparency;
};

// Places the sprite as each row says and draws it there.
void DrawEach(wsp::Sprite& sprite, const std::vector<Draw>& draws) {
  for (const Draw& d : draws) {
    sprite.SetFrame(d.frame);
    sprite.SetPosition(d.x, d.y);
    sprite.SetRefPixelPositioning(d.centred ? wsp::REFPIXEL_POS_PIXEL
                                            : wsp::REFPIXEL_POS_TOPLEFT);
    sprite.SetZoom(d.zoom);
    sprite.SetTransparency(d.transparency);
    sprite.Draw();
  }
}

class DrawShortcuts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::UseHeadlessFace(platform::HeadlessOptions{}));
    window.InitVideo();
    window.SetBackground({255, 255, 255, 255});
  }

  std::unique_ptr<wsp::Image> Load(const std::vector<u8>& bytes) {
    std::unique_ptr<wsp::Image> image(new wsp::Image);
    EXPECT_EQ(
        image->LoadImage(bytes.data(), wsp::IMG_LOAD_TYPE_BUFFER, bytes.size()),
        wsp::IMG_LOAD_ERROR_NONE);
    return image;
  }

  // The shown frame after drawing every draw of the list over the backdrop,
  // the sheet either free to take the cheap ways or held to the plain one.
  std::vector<u8> Frame(const std::vector<Draw>& draws, bool plain) {
    std::unique_ptr<wsp::Image> backdrop = Load(Backdrop());
    std::unique_ptr<wsp::Image> sheet = Load(Sheet());
    sheet->Data()->DrawPlainly(plain);
    wsp::Sprite screen;
    screen.SetImage(backdrop.get());
    screen.Draw();
    wsp::Sprite sprite;
    sprite.SetImage(sheet.get(), 16, 16);
    DrawEach(sprite, draws);
    window.Flush();
    return platform::headless::ShownPixels();
  }

  // Where two frames first differ, for the failure message.
  static std::string FirstDifference(const std::vector<u8>& a,
                                     const std::vector<u8>& b) {
    if (a.size() != b.size()) return "sizes differ";
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i]) continue;
      size_t pixel = i / 4;
      return "at " + std::to_string(pixel % 640) + ", " +
             std::to_string(pixel / 640) + " channel " + std::to_string(i % 4) +
             ": " + std::to_string(a[i]) + " vs " + std::to_string(b[i]);
    }
    return "none";
  }

  // The largest difference of one channel between two frames of one size.
  static int WorstDifference(const std::vector<u8>& a,
                             const std::vector<u8>& b) {
    int worst = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
      worst = std::max(worst, std::abs(a[i] - b[i]));
    }
    return worst;
  }

  void ExpectSamePixels(const char* what, const std::vector<Draw>& draws) {
    std::vector<u8> cheap = Frame(draws, false);
    std::vector<u8> plain = Frame(draws, true);
    ASSERT_EQ(cheap.size(), 640u * 480u * 4u) << what;
    EXPECT_TRUE(cheap == plain)
        << what << ": first difference " << FirstDifference(cheap, plain);
  }

  // The same where SDL scales the plain way with its SSE2 code, which
  // rounds once as the kit's scaler does. SDL's portable scaler, on the
  // other processors, rounds after each pass: a level apart in the scaled
  // frame, in colour and in alpha, so up to levels apart once blended. A
  // sample taken one source pixel off is further apart than that.
  void ExpectScaledPixels(const char* what, const std::vector<Draw>& draws,
                          int levels) {
    if (SDL_HasSSE2()) return ExpectSamePixels(what, draws);
    std::vector<u8> cheap = Frame(draws, false);
    std::vector<u8> plain = Frame(draws, true);
    ASSERT_EQ(cheap.size(), plain.size()) << what;
    EXPECT_LE(WorstDifference(cheap, plain), levels)
        << what << ": first difference " << FirstDifference(cheap, plain)
        << ", worst " << WorstDifference(cheap, plain);
  }

  wsp::GameWindow window;
};

TEST_F(DrawShortcuts, UnscaledFramesDrawOnlyTheirVisiblePart) {
  const std::vector<Draw> cases[] = {
      // every cell, the empty one included, at whole pixels
      {{0, 10, 10, false, 1, 255},
       {1, 30, 10, false, 1, 255},
       {2, 50, 10, false, 1, 255},
       {3, 70, 10, false, 1, 255},
       {4, 90, 10, false, 1, 255},
       {5, 110, 10, false, 1, 255}},
      // in-between positions, which SDL cuts to whole pixels
      {{1, 100.25f, 200.75f, false, 1, 255},
       {2, 320.5f, 240.5f, true, 1, 255},
       {4, 0.9f, 0.1f, false, 1, 255}},
      // faded: baked transparencies and, past those, SDL's own modulation
      {{0, 10, 10, false, 1, 200},
       {1, 40, 10, false, 1, 150},
       {2, 70, 10, false, 1, 100},
       {3, 100, 10, false, 1, 50},
       {4, 130, 10, false, 1, 25},
       {0, 160, 10, false, 1, 10}},
      // a zoom so near 1 that SDL copies unscaled; at the canvas edges
      {{3, 200, 100, false, 1.01f, 255},
       {0, 0, 0, false, 1, 255},
       {1, 624, 464, false, 1, 255},
       {2, -5, 300, false, 1, 255},
       {4, 630, -3, false, 1, 255}},
      // faint and nearly opaque, hanging off every edge and corner, some
      // at negative in-between positions (SDL cuts those towards zero)
      {{0, -7.5f, 100, false, 1, 1},
       {1, 633.2f, 200, false, 1, 254},
       {2, 300, -9.9f, false, 1, 254},
       {3, 301, 470.4f, false, 1, 1},
       {0, -0.6f, -0.6f, false, 1, 254},
       {4, 636, 476, false, 1, 1},
       {1, -12, 470, false, 1, 254},
       {2, 635, -11, false, 1, 255}},
  };
  const char* what[] = {"every cell", "in-between positions", "faded",
                        "near 1 and at the edges", "off every edge"};
  for (size_t i = 0; i < std::size(cases); ++i)
    ExpectSamePixels(what[i], cases[i]);
}

TEST_F(DrawShortcuts, ScaledFramesMatchSdlsOwnScaling) {
  const std::vector<Draw> cases[] = {
      // the same size twice (made once, then reused), in-between positions
      {{0, 100, 100, true, 0.8f, 255},
       {0, 200.6f, 100.3f, true, 0.8f, 255},
       {2, 300, 100, false, 2.5f, 255},
       {2, 400, 100, false, 2.5f, 255}},
      // faded, baked and modulated, shrunk and grown
      {{1, 50, 50, false, 0.75f, 200},
       {1, 90, 50, false, 0.75f, 120},
       {3, 130, 50, false, 1.5f, 60},
       {4, 180, 50, false, 1.5f, 30},
       {4, 230, 50, false, 1.5f, 15},
       {0, 280, 50, false, 3.0f, 5}},
      // more sizes than are kept, and reaching past the canvas
      {{0, 10, 200, false, 0.5f, 255},
       {0, 40, 200, false, 0.6f, 255},
       {0, 70, 200, false, 0.7f, 255},
       {0, 100, 200, false, 0.9f, 255},
       {0, 130, 200, false, 1.2f, 255},
       {0, 160, 200, false, 1.7f, 255},
       {1, -6, 420, false, 2.0f, 255},
       {2, 630, 470, false, 2.0f, 255}},
  };
  const char* what[] = {"shrunk and grown", "faded",
                        "many sizes and the edges"};
  for (size_t i = 0; i < std::size(cases); ++i)
    ExpectScaledPixels(what[i], cases[i], 2);
}

// The headless face, counting how often the kit asks it for SDL's
// renderer, which it makes when first asked.
class CountingHeadlessFace : public platform::HeadlessFace {
 public:
  SDL_Renderer* Renderer() override {
    ++asked;
    return HeadlessFace::Renderer();
  }
  long asked = 0;
};

struct RendererCase {
  const char* what;
  std::vector<Draw> draws;
  f32 rotation;
  bool asks;
};

// Whether the draws of each case, on a fresh headless face, ask it for
// SDL's renderer.
void ExpectRendererAsked(const std::vector<RendererCase>& cases) {
  for (const RendererCase& c : cases) {
    SCOPED_TRACE(c.what);
    CountingHeadlessFace* face = new CountingHeadlessFace;
    ASSERT_TRUE(face->Start(platform::HeadlessOptions{}));
    platform::InstallFace(face);
    wsp::GameWindow window;
    window.InitVideo();
    const std::vector<u8> bytes = Sheet();
    wsp::Image sheet;
    ASSERT_EQ(
        sheet.LoadImage(bytes.data(), wsp::IMG_LOAD_TYPE_BUFFER, bytes.size()),
        wsp::IMG_LOAD_ERROR_NONE);
    wsp::Sprite sprite;
    sprite.SetImage(&sheet, 16, 16);
    sprite.SetRotation(c.rotation);
    DrawEach(sprite, c.draws);
    window.Flush();
    EXPECT_EQ(face->asked > 0, c.asks) << "asked " << face->asked << " times";
  }
}

// The kinds of draw the program makes (upright, faded to 200, the rings
// zoomed inside the canvas, the bug turned at its own size) are the kit's
// own, so a run of the program asks for no renderer; the draws the kit
// leaves to SDL do.
TEST(HeadlessRenderer, OnlyUprightDrawsLeftToSdlAskForIt) {
  ExpectRendererAsked({
      {"upright, opaque and faded",
       {{0, 10, 10, false, 1, 255}, {1, 40, 10, false, 1, 200}},
       0,
       false},
      {"zoomed inside the canvas", {{2, 100, 100, true, 0.8f, 255}}, 0, false},
      {"a fifth transparency",
       {{0, 10, 10, false, 1, 200},
        {0, 40, 10, false, 1, 150},
        {0, 70, 10, false, 1, 100},
        {0, 100, 10, false, 1, 50},
        {0, 130, 10, false, 1, 25}},
       0,
       true},
      {"zoomed past the edge", {{1, -6, 420, false, 2, 255}}, 0, true},
  });
}

TEST(HeadlessRenderer, OnlyTurnedDrawsLeftToSdlAskForIt) {
  ExpectRendererAsked({
      {"turned at its own size", {{3, 200, 200, true, 1, 200}}, 45, false},
      {"zoomed and turned", {{3, 200, 200, true, 2, 255}}, 30, true},
  });
}

// A picture outlives the face it was drawn on (the program's pictures are
// kept for the process; tests install a face after another): the textures
// SDL made on the last face's renderer went with that renderer, so the
// next face's draws must neither reuse nor free them, and draw as a fresh
// picture's do, whether the next face lands at another address or at the
// one the last face had.
TEST(HeadlessRenderer, APictureKeptAcrossFacesDrawsAsAFreshOne) {
  const std::vector<Draw> draws = {{0, 10, 10, false, 1, 255},
                                   {1, 40, 10, false, 1, 90},
                                   {2, 100, 100, true, 1.5f, 255}};
  const std::vector<u8> bytes = Sheet();
  auto load = [&](wsp::Image& sheet) {
    ASSERT_EQ(
        sheet.LoadImage(bytes.data(), wsp::IMG_LOAD_TYPE_BUFFER, bytes.size()),
        wsp::IMG_LOAD_ERROR_NONE);
    sheet.Data()->DrawPlainly(true);
  };
  // The draws of the sheet on a new face.
  auto frame = [&](wsp::Image& sheet) {
    platform::HeadlessFace* face = new platform::HeadlessFace;
    EXPECT_TRUE(face->Start(platform::HeadlessOptions{}));
    platform::InstallFace(face);
    wsp::GameWindow window;
    window.InitVideo();
    window.SetBackground({255, 255, 255, 255});
    wsp::Sprite sprite;
    sprite.SetImage(&sheet, 16, 16);
    DrawEach(sprite, draws);
    window.Flush();
    return face->ShownPixels();
  };
  std::vector<u8> expected;
  {
    wsp::Image fresh;
    load(fresh);
    expected = frame(fresh);
  }
  wsp::Image kept;
  load(kept);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("face " + std::to_string(i));
    const std::vector<u8> drawn = frame(kept);
    EXPECT_TRUE(drawn == expected) << "the kept picture drew differently";
  }
  platform::InstallFace(nullptr);
}

}  // namespace
