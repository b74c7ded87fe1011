// The sprite kit's PNG loader on any bytes: the result is one of the
// loader's own codes for a buffer it was given (none, not a PNG, decoder
// failure, wrong size), a loaded picture has a size in whole multiples of
// four with all its pixels, a refused one is left empty, and nothing leaks
// (AddressSanitizer's leak check at the end of the run).

#include <cstdint>

#include "FuzzCheck.h"
#include "ImageData.h"
#include "SpriteKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wsp::Image image;
  wsp::IMG_LOAD_ERROR result =
      image.LoadImage(data, wsp::IMG_LOAD_TYPE_BUFFER, size);
  switch (result) {
    case wsp::IMG_LOAD_ERROR_NONE: {
      fuzz::Require(image.IsInitialized(), "a loaded picture is there");
      u32 width = image.GetWidth();
      u32 height = image.GetHeight();
      fuzz::Require(
          width > 0 && height > 0 && width % 4 == 0 && height % 4 == 0,
          "a loaded picture is a whole number of 4 x 4 blocks");
      fuzz::Require(image.Data() != nullptr && image.Data()->Width() == width &&
                        image.Data()->Height() == height,
                    "a loaded picture keeps its size");
      {
        // Every pixel read, so AddressSanitizer stops here if there are
        // fewer.
        const u8* pixels = image.Data()->Pixels();
        bool allOpaque = true;
        for (size_t i = 3; i < static_cast<size_t>(width) * height * 4;
             i += 4) {
          allOpaque = allOpaque && pixels[i] == 255;
        }
        fuzz::Require(allOpaque == image.Data()->Opaque(),
                      "a loaded picture is opaque when all its pixels are");
      }
      break;
    }
    case wsp::IMG_LOAD_ERROR_INV_PNG:
    case wsp::IMG_LOAD_ERROR_PNG_FAIL:
    case wsp::IMG_LOAD_ERROR_WRONG_SIZE:
      fuzz::Require(!image.IsInitialized() && image.Data() == nullptr &&
                        image.GetWidth() == 0 && image.GetHeight() == 0,
                    "a refused picture is left empty");
      break;
    default:
      fuzz::Require(false, "the result is one the loader gives for a buffer",
                    std::to_string(static_cast<int>(result)));
  }
  return 0;
}
