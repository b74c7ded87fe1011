/*
 * Turns PNG files or bytes into RGBA pixels with libpng's simplified API, and pixels into PNGs
 * with the platform's PngWriter. Read and Decode differ only in their source and share FinishRead;
 * Make computes a picture from a function of x and y, and Solid is Make with a constant one.
 * ReadHeader and EndsWithIend look at the raw bytes without decoding, so they show what the
 * encoder really stored.
 */
#include "PngCodec.h"

#include <png.h>

#include <cstring>

#include "PngWriter.h"

namespace {
const unsigned char kSignature[8] = {0x89, 'P',  'N',  'G',
                                     '\r', '\n', 0x1a, '\n'};

uint32_t BigEndian(const unsigned char* p) {
  // Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would not
  // fit an int. The bytes 0, 0, 2, 128 give 640.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) |
         (uint32_t{p[2]} << 8) | p[3];
}

png_image NewImage() {
  png_image image;
  // libpng expects the structure zeroed, with the version set, before a read begins.
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  return image;
}

// The pixels of an image whose header was read.
bool FinishRead(png_image& image, PngCodec::Pixels& out) {
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it. libpng then converts any colour type to four bytes a pixel.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  // Filled only after a successful decode, so a failure leaves the caller's pixels as they were.
  out.nWidth = static_cast<int>(image.width);
  out.nHeight = static_cast<int>(image.height);
  out.rgba = std::move(rgba);
  return true;
}
}  // namespace

bool PngCodec::Read(const std::string& path, Pixels& out) {
  png_image image = NewImage();
  return png_image_begin_read_from_file(&image, path.c_str()) &&
         FinishRead(image, out);
}

bool PngCodec::Write(const std::string& path, const Pixels& pixels) {
  // A negative size would turn into a huge one in the casts to u32.
  if (pixels.nWidth <= 0 || pixels.nHeight <= 0) return false;
  return platform::PngWriter::Write(path, pixels.rgba,
                                    static_cast<u32>(pixels.nWidth),
                                    static_cast<u32>(pixels.nHeight));
}

bool PngCodec::Decode(const unsigned char* pBytes, size_t nSize, Pixels& out) {
  png_image image = NewImage();
  return png_image_begin_read_from_memory(&image, pBytes, nSize) &&
         FinishRead(image, out);
}

std::vector<uint8_t> PngCodec::Encode(const Pixels& pixels) {
  return platform::PngWriter::Encode(pixels.rgba,
                                     static_cast<u32>(pixels.nWidth),
                                     static_cast<u32>(pixels.nHeight));
}

std::vector<uint8_t> PngCodec::Make(uint32_t width, uint32_t height,
                                    const Rule& rule, bool rgb) {
  const uint32_t channels = rgb ? 3 : 4;
  std::vector<uint8_t> pixels(width * height * channels);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const Rgba c = rule(x, y);
      // Rows are packed without padding: at width 16 in RGB, x 2, y 1 starts at byte (16 + 2) * 3
      // = 54.
      uint8_t* p = &pixels[(y * width + x) * channels];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      if (!rgb) p[3] = c.a;
    }
  }
  return platform::PngWriter::Encode(pixels, width, height, rgb);
}

std::vector<uint8_t> PngCodec::Solid(uint32_t width, uint32_t height,
                                     Rgba colour) {
  return Make(width, height, [colour](uint32_t, uint32_t) { return colour; });
}

bool PngCodec::ReadHeader(const unsigned char* pBytes, size_t nSize,
                          Header& out) {
  // 33 bytes are the signature (8) and the whole IHDR chunk: length 4, type 4, data 13, CRC 4. The
  // data therefore starts at byte 16. Testing the size first keeps all the reads inside the
  // buffer.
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

bool PngCodec::EndsWithIend(const unsigned char* pBytes, size_t nSize) {
  static const unsigned char kIend[12] = {0,   0,   0,    0,    'I',  'E',
                                          'N', 'D', 0xae, 0x42, 0x60, 0x82};
  // The length test must come first, or the comparison would start before the buffer.
  return nSize >= 12 && std::memcmp(pBytes + nSize - 12, kIend, 12) == 0;
}
