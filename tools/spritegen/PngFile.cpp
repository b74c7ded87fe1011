/*
 * Encodes the rows with libpng, top to bottom, once the buffer is known to hold exactly four bytes
 * for each pixel. An error inside libpng jumps back to the setjmp, whose branch frees the structs,
 * closes the file and returns false.
 */
#include "PngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

bool PngFile::Write(const std::string& path, int nWidth, int nHeight,
                    const std::vector<uint8_t>& rgba) {
  if (rgba.size() != static_cast<size_t>(nWidth) * nHeight * 4) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 9);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_IHDR(png, info, nWidth, nHeight, 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < nHeight; ++y) {
    png_write_row(
        png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * nWidth * 4]));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes what is still buffered, so a full disk may show up only here.
  return std::fclose(file) == 0;
}
