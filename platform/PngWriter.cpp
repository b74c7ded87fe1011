#include "PngWriter.h"

#include <png.h>

#include <cstdio>

namespace platform {
namespace {

void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// Holds no object with a destructor: libpng may longjmp out of any call.
bool WriteRows(FILE* file, png_bytepp rows, u32 width, u32 height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr,
                                            OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool PngWriter::Write(const std::string& path, const std::vector<u8>& rgba,
                      u32 width, u32 height) {
  if (width == 0 || height == 0 ||
      rgba.size() != static_cast<size_t>(width) * height * 4) {
    return false;
  }
  std::vector<png_bytep> rows(height);
  for (u32 y = 0; y < height; ++y) {
    rows[y] = const_cast<png_bytep>(rgba.data()) +
              static_cast<size_t>(y) * width * 4;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = WriteRows(file, rows.data(), width, height);
  bool closed = std::fclose(file) == 0;
  return written && closed;
}

}  // namespace platform
