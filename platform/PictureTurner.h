// A part of a picture turned about a point, as the console's graphics
// processor draws it: every screen pixel whose centre falls inside the
// turned rectangle takes the picture's bilinear sample there, with the
// edges clamped, so a turned shape keeps its full area and its outer half
// pixel; every pixel outside stays fully transparent.
//
// All the arithmetic is in integers after the angle's sine and cosine, so
// the same draw gives the same pixels on every processor. It deliberately
// neither blends nor clips: it fills a box of pixels that the caller blends
// onto the canvas.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace wsp {

class PictureTurner {
 public:
  // The screen pixels the turned part can touch: part (w x h picture
  // pixels) centred on centreX, centreY and turned clockwise by degrees.
  static SDL_Rect Box(int w, int h, float centreX, float centreY,
                      float degrees);

  // Fills box (as Box gives it) into out, box.w x box.h words A, R, G, B
  // from the high byte down, rows top to bottom. rgba: the picture,
  // pictureWidth straight-alpha R, G, B, A texels a row; alpha multiplies
  // the picture's alpha.
  static void Turn(const std::uint8_t* rgba, int pictureWidth,
                   const SDL_Rect& part, float centreX, float centreY,
                   float degrees, std::uint8_t alpha, const SDL_Rect& box,
                   std::uint32_t* out, int outPitchWords);
};

}  // namespace wsp
