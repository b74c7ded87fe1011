/*
 * Answers questions about PNG data in memory at two depths. The header fields and the closing
 * chunk are compared and read at fixed offsets in the raw bytes, without libpng, while pixels are
 * decoded through libpng's simplified API. Encoding is passed on to the platform's writer. No
 * state is kept between calls, so the functions can be used in any order.
 */
#include "PngProbe.h"

#include <png.h>

#include <cstring>

#include "PngWriter.h"

namespace {
const unsigned char kSignature[8] = {0x89, 'P',  'N',  'G',
                                     '\r', '\n', 0x1a, '\n'};

uint32_t BigEndian(const unsigned char* p) {
  // Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would
  // overflow a signed int. The bytes 00 00 02 80 give 640.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) |
         (uint32_t{p[2]} << 8) | p[3];
}
}  // namespace

bool PngProbe::ReadHeader(const unsigned char* pBytes, size_t nSize,
                          Header& out) {
  // 33 bytes are the signature (8) plus a whole IHDR chunk: length 4, type 4, data 13, CRC 4. This
  // keeps the reads below, up to offset 28, in bounds. The CRC itself is not checked, and out
  // stays untouched on failure.
  if (nSize < 33 || std::memcmp(pBytes, kSignature, 8) != 0 ||
      std::memcmp(pBytes + 12, "IHDR", 4) != 0) {
    return false;
  }
  out.nWidth = BigEndian(pBytes + 16);
  out.nHeight = BigEndian(pBytes + 20);
  out.nBitDepth = pBytes[24];
  out.nColourType = pBytes[25];
  out.nInterlace = pBytes[28];
  return true;
}

bool PngProbe::Decode(const unsigned char* pBytes, size_t nSize,
                      PngCodec::Pixels& out) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, pBytes, nSize)) return false;
  image.format = PNG_FORMAT_RGBA;
  // The size depends on the format, so RGBA must be set first: 640 by 480 needs 1,228,800 bytes.
  // The row stride of 0 passed below means tightly packed rows.
  out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  out.nWidth = static_cast<int>(image.width);
  out.nHeight = static_cast<int>(image.height);
  return true;
}

bool PngProbe::EndsWithIend(const unsigned char* pBytes, size_t nSize) {
  // IEND carries no data, so its length, type and CRC are the same in every PNG and can be
  // compared whole. A single stray byte after it makes the comparison fail.
  static const unsigned char kIend[12] = {0,   0,   0,    0,    'I',  'E',
                                          'N', 'D', 0xae, 0x42, 0x60, 0x82};
  return nSize >= 12 && std::memcmp(pBytes + nSize - 12, kIend, 12) == 0;
}

std::vector<unsigned char> PngProbe::Encode(const PngCodec::Pixels& pixels) {
  return platform::PngWriter::Encode(pixels.rgba,
                                     static_cast<u32>(pixels.nWidth),
                                     static_cast<u32>(pixels.nHeight));
}
