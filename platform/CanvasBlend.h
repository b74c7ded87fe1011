// The kit's own draws of upright, unscaled pixels onto a canvas it may write
// directly: straight-alpha texels blended over, or copied onto, a BGR888
// canvas, every colour byte as SDL 2's C blitter writes it from an
// ARGB8888 texture, so that a canvas drawn either way shows the same
// picture. SDL spends most of a small sprite's draw on the call itself
// (finding the blitter, clipping, locking); here a draw is one loop over
// its texels.
//
// The texels are kept in the canvas's own order (ABGR8888: the canvas's
// words with alpha in their unused byte), so that a copy is a plain copy.
// A blend writes the unused byte as SDL does; a copy writes the picture's
// alpha there, where SDL leaves what was there (nothing reads that byte:
// a shown picture is opaque).
//
// Only that canvas layout is handled: it is the one onto which SDL blends
// with the same C code on every processor (between equal layouts it takes
// MMX code on x86, which rounds otherwise). It deliberately neither scales,
// turns nor converts other layouts, and clips only to the canvas's bounds.
#pragma once

#include <SDL.h>

#include <vector>

#include "Console.h"

namespace platform {

class CanvasBlend {
 public:
  // A canvas of this layout: w x h words, rows pitchWords apart.
  struct Canvas {
    u32* pixels;
    int w;
    int h;
    int pitchWords;
  };

  // Texels: w x h ABGR words, rows pitchWords apart, from the part's
  // top-left one.
  struct Texels {
    const u32* first;
    int pitchWords;
    int w;
    int h;
  };

  // Whether the surface has the layout drawn here, and its pixels as a
  // canvas (read from the surface, without a call to SDL).
  static bool Handles(const SDL_Surface* surface);
  static Canvas Of(SDL_Surface* surface);

  // ARGB words (SDL's texture layout) into the order drawn here, in place.
  static void FromArgb(u32* words, size_t count);

  // Blends the texels over the canvas with their top-left one at x, y, as
  // SDL_BLENDMODE_BLEND does; whatever lies off the canvas is left out.
  static void Blend(const Texels& from, const Canvas& canvas, int x, int y);

  // Puts the texels on the canvas as SDL_BLENDMODE_NONE does.
  static void Copy(const Texels& from, const Canvas& canvas, int x, int y);

  // Fills the canvas with one word.
  static void Fill(const Canvas& canvas, u32 word);

  // One texel over one canvas pixel, as Blend blends it.
  static u32 BlendPixel(u32 texel, u32 pixel);
};

}  // namespace platform
