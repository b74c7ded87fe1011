// The kit's own blend and copy against SDL's renderer drawing the same
// texels onto the same canvas: every texel value over every pixel value,
// and parts placed across each edge of the canvas and off it.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "CanvasBlend.h"

namespace {

using platform::CanvasBlend;

// A BGR888 canvas with SDL's software renderer on it, as the headless face
// has.
class Canvas {
 public:
  Canvas(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32,
                                               SDL_PIXELFORMAT_BGR888)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
  ~Canvas() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  u32& At(int x, int y) {
    return static_cast<u32*>(surface->pixels)[y * (surface->pitch / 4) + x];
  }
  std::vector<u32> Words() {
    std::vector<u32> words;
    for (int y = 0; y < surface->h; ++y) {
      for (int x = 0; x < surface->w; ++x) words.push_back(At(x, y));
    }
    return words;
  }
  void Fill(u32 (*word)(int x, int y)) {
    for (int y = 0; y < surface->h; ++y) {
      for (int x = 0; x < surface->w; ++x) At(x, y) = word(x, y);
    }
  }

  // SDL draws w x h ARGB texels at x, y.
  void DrawThroughSdl(const std::vector<u32>& argb, int w, int h, int x, int y,
                      bool blend) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, w, h);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_UpdateTexture(texture, nullptr, argb.data(), w * 4);
    SDL_SetTextureBlendMode(texture,
                            blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_Rect at{x, y, w, h};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
  }

  // The kit draws the same texels.
  void DrawByKit(std::vector<u32> argb, int w, int h, int x, int y,
                 bool blend) {
    CanvasBlend::FromArgb(argb.data(), argb.size());
    const CanvasBlend::Texels texels{argb.data(), w, w, h};
    if (blend) {
      CanvasBlend::Blend(texels, CanvasBlend::Of(surface), x, y);
    } else {
      CanvasBlend::Copy(texels, CanvasBlend::Of(surface), x, y);
    }
  }

  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

std::string Hex(u32 word) {
  char text[12];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(word));
  return text;
}

// Canvas pixel d of row d: three different colours and an unused byte that
// varies along the row too.
u32 Backdrop(int x, int y) {
  const u32 d = static_cast<u32>(y);
  const u32 unused = static_cast<u32>(x * 31 + y) & 0xffu;
  return (unused << 24) | ((d ^ 0xa5u) << 16) | ((255 - d) << 8) | d;
}

// Texel s of column s at alpha a, in SDL's ARGB order.
u32 Texel(int s, u32 a) {
  const u32 c = static_cast<u32>(s);
  return (a << 24) | (c << 16) | ((255 - c) << 8) | (c ^ 0x5au);
}

TEST(CanvasBlend, EveryTexelOverEveryPixelAsSdl) {
  Canvas sdl(256, 256);
  Canvas kit(256, 256);
  ASSERT_NE(sdl.renderer, nullptr) << SDL_GetError();
  ASSERT_TRUE(CanvasBlend::Handles(kit.surface));
  long wrong = 0;
  std::string first;
  for (u32 a = 0; a < 256; ++a) {
    std::vector<u32> texels;
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) texels.push_back(Texel(x, a));
    }
    sdl.Fill(Backdrop);
    kit.Fill(Backdrop);
    sdl.DrawThroughSdl(texels, 256, 256, 0, 0, true);
    kit.DrawByKit(texels, 256, 256, 0, 0, true);
    std::vector<u32> abgr = texels;
    CanvasBlend::FromArgb(abgr.data(), abgr.size());
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        const u32 want = sdl.At(x, y);
        const u32 one =
            CanvasBlend::BlendPixel(abgr[y * 256 + x], Backdrop(x, y));
        if (kit.At(x, y) == want && one == want) continue;
        if (wrong++ == 0) {
          first = "alpha " + std::to_string(a) + " texel " +
                  Hex(texels[y * 256 + x]) + " over " + Hex(Backdrop(x, y)) +
                  ": SDL " + Hex(want) + ", kit " + Hex(kit.At(x, y)) +
                  ", one pixel " + Hex(one);
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "first: " << first;
}

TEST(CanvasBlend, CopiesEveryColourAsSdl) {
  Canvas sdl(256, 4);
  Canvas kit(256, 4);
  std::vector<u32> texels;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 256; ++x)
      texels.push_back(Texel(x, 255) ^ (y * 0x10101u));
  }
  sdl.Fill(Backdrop);
  kit.Fill(Backdrop);
  sdl.DrawThroughSdl(texels, 256, 4, 0, 0, false);
  kit.DrawByKit(texels, 256, 4, 0, 0, false);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 256; ++x) {
      ASSERT_EQ(kit.At(x, y) & 0xffffffu, sdl.At(x, y) & 0xffffffu)
          << "at " << x << ", " << y;
      ASSERT_EQ(kit.At(x, y) >> 24, 255u) << "the copy's unused byte";
    }
  }
}

// Parts of odd sizes at and across every edge of a small canvas, and off
// it, with texels of every kind: clear, faint, nearly opaque, opaque.
TEST(CanvasBlend, PartsAcrossTheEdgesAsSdl) {
  struct Case {
    int w, h, x, y;
  };
  const Case cases[] = {
      {7, 5, 10, 9},    {1, 1, 0, 0},    {13, 3, -4, 6}, {5, 9, 28, 2},
      {17, 7, 6, -3},   {3, 11, 12, 17}, {9, 9, -5, -5}, {9, 9, 27, 17},
      {40, 30, -4, -3}, {6, 4, -6, 3},   {6, 4, 32, 3},  {6, 4, 3, -4},
      {6, 4, 3, 24},    {31, 1, 1, 23},  {1, 23, 31, 0},
  };
  const u32 alphas[] = {0, 1, 2, 127, 128, 200, 254, 255};
  for (bool blend : {true, false}) {
    for (const Case& c : cases) {
      Canvas sdl(32, 24);
      Canvas kit(32, 24);
      auto busy = [](int x, int y) {
        return Backdrop(x * 7 % 256, (y * 11 + x) % 256) & 0x00ffffffu;
      };
      sdl.Fill(busy);
      kit.Fill(busy);
      std::vector<u32> texels;
      for (int i = 0; i < c.w * c.h; ++i) {
        const u32 a = blend ? alphas[(i * 5) % 8] : 255;
        texels.push_back(Texel((i * 37) % 256, a));
      }
      sdl.DrawThroughSdl(texels, c.w, c.h, c.x, c.y, blend);
      kit.DrawByKit(texels, c.w, c.h, c.x, c.y, blend);
      const std::vector<u32> want = sdl.Words();
      const std::vector<u32> got = kit.Words();
      // A copy leaves the unused byte as it may (the class says why).
      const u32 mask = blend ? 0xffffffffu : 0x00ffffffu;
      for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(got[i] & mask, want[i] & mask)
            << (blend ? "blend " : "copy ") << c.w << "x" << c.h << " at "
            << c.x << ", " << c.y << ": pixel " << i % 32 << ", " << i / 32;
      }
    }
  }
}

}  // namespace
