#include "PngCodec.h"

#include <png.h>

#include <cstring>

#include "PngWriter.h"

bool PngCodec::Read(const std::string& path, Pixels& out) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  out.nWidth = static_cast<int>(image.width);
  out.nHeight = static_cast<int>(image.height);
  out.rgba = std::move(rgba);
  return true;
}

bool PngCodec::Write(const std::string& path, const Pixels& pixels) {
  if (pixels.nWidth <= 0 || pixels.nHeight <= 0) return false;
  return platform::PngWriter::Write(path, pixels.rgba,
                                    static_cast<u32>(pixels.nWidth),
                                    static_cast<u32>(pixels.nHeight));
}
