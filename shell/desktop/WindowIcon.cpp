/*
 * Decodes the embedded hand picture into a temporary image, copies it into a new 32-bit SDL
 * surface and returns that surface; the temporary image is released on return.
 */
#include "WindowIcon.h"

#include <cstring>
#include <memory>

#include "Sprites/HandPointer.h"
#include "ImageData.h"

namespace desktop {

SDL_Surface* WindowIcon::Make() {
  std::unique_ptr<wsp::ImageData> hand;
  if (wsp::ImageData::Decode(HandPointer, static_cast<size_t>(HandPointer_size),
                             hand) != wsp::IMG_LOAD_ERROR_NONE) {
    return nullptr;
  }
  int width = static_cast<int>(hand->Width());
  int height = static_cast<int>(hand->Height());
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                     SDL_PIXELFORMAT_RGBA32);
  if (!icon) return nullptr;
  const unsigned char* rows = hand->Pixels();
  for (int row = 0; row < height; ++row) {
    // Copied row by row because SDL may pad each surface row: pitch can exceed width * 4, while
    // the decoded rows are packed.
    std::memcpy(static_cast<unsigned char*>(icon->pixels) + row * icon->pitch,
                rows + static_cast<size_t>(row) * width * 4,
                static_cast<size_t>(width) * 4);
  }
  return icon;
}

}  // namespace desktop
