// A small program on the platform layer alone: it draws an opaque backdrop,
// a ring that shrinks while A is held, a turning square, a see-through hand
// at the pointer and a counter of A presses in a 16 x 16 glyph sheet named
// like the keypad font, and ends on HOME. It runs in the window and
// headless, through the same launcher as numora.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "Console.h"
#include "NumoraMain.h"
#include "PngWriter.h"
#include "SpriteKit.h"

namespace {

struct Rgba {
  u8 r, g, b, a;
};

// The demo's pictures are made, not shipped: PNG bytes from a pixel rule.
template <typename Rule>
std::vector<u8> MakePng(u32 width, u32 height, Rule rule) {
  std::vector<u8> pixels(width * height * 4);
  for (u32 y = 0; y < height; ++y) {
    for (u32 x = 0; x < width; ++x) {
      Rgba c = rule(x, y);
      u8* p = &pixels[(y * width + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  return platform::PngWriter::Encode(pixels, width, height);
}

bool Load(wsp::Image& image, const std::vector<u8>& bytes, const char* name) {
  image.SetAssetName(name);
  return image.LoadImage(bytes.data(), wsp::IMG_LOAD_TYPE_BUFFER,
                         bytes.size()) == wsp::IMG_LOAD_ERROR_NONE;
}

// Glyph cells of 4 x 4: a digit's cell is a bar as long as its value.
Rgba Glyph(u32 x, u32 y) {
  u32 code = (y / 4) * 16 + x / 4;
  bool lit =
      code >= '0' && code <= '9' && y % 4 == 1 && x % 4 < 1 + (code - '0') % 4;
  return lit ? Rgba{0, 0, 0, 255} : Rgba{0, 0, 0, 0};
}

}  // namespace

int NumoraMain() {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  wsp::GameWindow window;
  window.InitVideo();
  window.SetBackground({0, 0, 128, 255});
  window.Flush();

  static wsp::Image backdrop, ring, square, hand, font;
  bool loaded =
      Load(backdrop,
           MakePng(640, 480,
                   [](u32 x, u32 y) {
                     return Rgba{static_cast<u8>(x * 255 / 640),
                                 static_cast<u8>(y * 255 / 480), 160, 255};
                   }),
           "Backdrop") &&
      Load(ring,
           MakePng(80, 56,
                   [](u32 x, u32 y) {
                     bool edge = x < 6 || y < 6 || x >= 74 || y >= 50;
                     return edge ? Rgba{255, 230, 0, 255} : Rgba{0, 0, 0, 0};
                   }),
           "Ring") &&
      Load(square,
           MakePng(16, 12,
                   [](u32, u32) {
                     return Rgba{200, 0, 0, 255};
                   }),
           "") &&
      Load(
          hand,
          MakePng(
              16, 16,
              [](u32 x, u32 y) {
                return x + y < 16 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 0};
              }),
          "Hand") &&
      Load(font, MakePng(64, 64, Glyph), "CalcFont32");
  if (!loaded) {
    window.SetBackground({255, 0, 0, 255});
    window.Flush();
    for (;;) VIDEO_WaitVSync();
  }
  window.SetBackground({255, 255, 255, 255});

  WPAD_Init();
  WPAD_SetDataFormat(WPAD_CHAN_ALL, WPAD_FMT_BTNS_ACC_IR);
  WPAD_SetVRes(WPAD_CHAN_ALL, wsp::GameWindow::GetWidth(),
               wsp::GameWindow::GetHeight());
  PAD_Init();
  static u32 silence[4096] __attribute__((aligned(32)));
  AUDIO_Init(nullptr);
  AUDIO_SetDSPSampleRate(AI_SAMPLERATE_48KHZ);
  AUDIO_InitDMA(silence, sizeof silence);
  AUDIO_StartDMA();

  wsp::Sprite backdropSprite, ringSprite, squareSprite, handSprite, glyph;
  backdropSprite.SetImage(&backdrop);
  ringSprite.SetImage(&ring);
  ringSprite.SetPosition(280, 212);
  squareSprite.SetImage(&square);
  squareSprite.SetRefPixelPositioning(wsp::REFPIXEL_POS_PIXEL);
  squareSprite.SetPosition(500, 100);
  handSprite.SetImage(&hand);
  handSprite.SetTransparency(200);
  glyph.SetImage(&font, 4, 4);

  unsigned presses = 0;
  for (unsigned frame = 1;; ++frame) {
    WPAD_ReadPending(WPAD_CHAN_ALL, nullptr);
    PAD_ScanPads();
    u32 down = WPAD_ButtonsDown(0);
    u32 held = WPAD_ButtonsHeld(0);
    WPADData* data = WPAD_Data(0);
    bool pointer = data && data->ir.valid;
    if (down & WPAD_BUTTON_A) ++presses;
    if ((held & WPAD_BUTTON_HOME) && pointer) std::exit(0);

    backdropSprite.Draw();
    ringSprite.SetZoom((held & WPAD_BUTTON_A) ? 0.8f : 1.0f);
    ringSprite.Draw();
    squareSprite.SetRotation(static_cast<f32>(frame * 3 % 360));
    squareSprite.Draw();
    char text[16];
    std::snprintf(text, sizeof text, "%u", presses);
    for (int i = 0; text[i]; ++i) {
      glyph.SetFrame(static_cast<u8>(text[i]));
      glyph.SetPosition(20.0f + 8 * i, 20);
      glyph.SetZoom(2.0f);
      glyph.Draw();
    }
    if (pointer) {
      handSprite.SetPosition(data->ir.x, data->ir.y);
      handSprite.Draw();
    }
    window.Flush();
  }
}
