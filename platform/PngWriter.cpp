/*
 * Encodes through libpng's simplified API in two passes, the first to learn the size and the
 * second to fill the buffer. Write treats an empty result as failure, so the target is not touched
 * then.
 */
#include "PngWriter.h"

#include <png.h>

#include "OutputFile.h"

namespace platform {

std::vector<u8> PngWriter::Encode(const std::vector<u8>& pixels, u32 width,
                                  u32 height, bool rgb) {
  const size_t channels = rgb ? 3 : 4;
  // A 2 x 2 picture must bring exactly 16 bytes as RGBA, or 12 as RGB.
  if (width == 0 || height == 0 ||
      pixels.size() != static_cast<size_t>(width) * height * channels) {
    return {};
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = rgb ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0,
                                 nullptr)) {
    return {};
  }
  std::vector<u8> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(),
                                 0, nullptr)) {
    return {};
  }
  // The second pass sets size to the bytes really written, so any surplus is cut off.
  bytes.resize(size);
  return bytes;
}

bool PngWriter::Write(const std::string& path, const std::vector<u8>& rgba,
                      u32 width, u32 height) {
  const std::vector<u8> bytes = Encode(rgba, width, height);
  return !bytes.empty() && OutputFile::Replace(path, bytes);
}

}  // namespace platform
