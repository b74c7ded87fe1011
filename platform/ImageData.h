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

  // The layout of the textures, and of the canvases they are drawn on.
  static constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

  // The texture to draw on renderer at this transparency, made at its first
  // draw; null if SDL refuses. *alphaBaked tells whether the texture carries
  // the transparency in its own alpha already (draw it unmodulated) or SDL
  // must apply it. The first few transparencies of a picture are baked,
  // because SDL's software renderer has no fast blitter for a modulated
  // alpha; the rest fall back to SDL's modulation.
  SDL_Texture* Texture(SDL_Renderer* renderer, u8 alpha,
                       bool* alphaBaked) const;

  // Where a part of the picture lies in its textures.
  static SDL_Rect TextureRect(const SDL_Rect& inPicture);

 private:
  struct Faded {
    u8 alpha;
    SDL_Texture* texture;
  };
  static constexpr size_t kMaxFaded = 4;
  // Columns added left and right of the picture in its textures.
  static constexpr int kBorder = 1;

  ImageData(u32 width, u32 height, std::vector<u8> pixels);
  void BleedIntoTransparentTexels();
  SDL_Texture* MakeTexture(SDL_Renderer* renderer, u8 alpha) const;
  void DropTextures() const;

  u32 width;
  u32 height;
  bool opaque;
  std::vector<u8> pixels;
  mutable SDL_Texture* texture = nullptr;
  mutable std::vector<Faded> faded;
  mutable SDL_Renderer* textureRenderer = nullptr;
};

}  // namespace wsp
