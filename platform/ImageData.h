// A decoded picture as the kit keeps it: straight-alpha RGBA pixels, whether
// any of them is see-through, and the texture the renderer draws from.
//
// Decoding refuses anything that is not an 8-bit PNG whose sides are
// multiples of 4, and never reads past the bytes it was given. Fully
// transparent texels take the colour of their visible neighbours, so that
// bilinear filtering (which SDL does on straight alpha) draws no dark fringe
// at the edges of a shape. It deliberately keeps no file name, no palette and
// no second resolution.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "SpriteKit.h"

namespace wsp {

class ImageData {
 public:
  ~ImageData();

  static IMG_LOAD_ERROR Decode(const void* bytes, size_t size,
                               std::unique_ptr<ImageData>& out);

  u32 Width() const { return width; }
  u32 Height() const { return height; }
  bool Opaque() const { return opaque; }
  // Rows top to bottom, 4 bytes per pixel in R, G, B, A order.
  const std::vector<u8>& Pixels() const { return pixels; }

  // The texture on renderer, made at the first draw; null if SDL refuses.
  SDL_Texture* Texture(SDL_Renderer* renderer) const;

 private:
  ImageData(u32 width, u32 height, std::vector<u8> pixels);
  void BleedIntoTransparentTexels();

  u32 width;
  u32 height;
  bool opaque;
  std::vector<u8> pixels;
  mutable SDL_Texture* texture = nullptr;
  mutable SDL_Renderer* textureRenderer = nullptr;
};

}  // namespace wsp
