#include "PngDecoder.h"

#include <png.h>

#include <cstring>

namespace wsp {
namespace {

// Larger pictures than this are refused as a memory failure rather than
// letting a forged header ask for gigabytes.
constexpr u32 kMaxSide = 8192;

struct MemorySource {
  const u8* bytes;
  size_t size;
  size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  MemorySource* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (count > source->size - source->position) png_error(png, "truncated");
  std::memcpy(out, source->bytes + source->position, count);
  source->position += count;
}

// libpng reports through these; they must neither print nor return.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// One libpng read. The functions that may longjmp hold no object with a
// destructor, so an error unwinds nothing C++ would have to clean up.
class PngRead {
 public:
  PngRead(const u8* bytes, size_t size) : source{bytes, size, 0} {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError,
                                 OnPngWarning);
    if (png) info = png_create_info_struct(png);
  }
  ~PngRead() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
  PngRead(const PngRead&) = delete;
  PngRead& operator=(const PngRead&) = delete;

  // Reads the header and asks for 8-bit RGBA rows; false on any error.
  bool ReadHeader(u32* width, u32* height) {
    if (!png || !info) return false;
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &source, ReadFromMemory);
    png_read_info(png, info);
    int colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY ||
        colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
      png_set_gray_to_rgb(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    return png_get_rowbytes(png, info) == static_cast<size_t>(*width) * 4;
  }

  bool ReadRows(png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
  }

 private:
  MemorySource source;
  png_structp png = nullptr;
  png_infop info = nullptr;
};

// Bit depth straight from the IHDR chunk, which the signature must be
// followed by: -1 when the bytes are too short or not an IHDR.
int HeaderBitDepth(const u8* bytes, size_t size) {
  constexpr size_t kDepthOffset = 8 + 4 + 4 + 4 + 4;
  if (size <= kDepthOffset) return -1;
  if (std::memcmp(bytes + 12, "IHDR", 4) != 0) return -1;
  return bytes[kDepthOffset];
}

}  // namespace

IMG_LOAD_ERROR PngDecoder::Decode(const void* data, size_t size, u32* width,
                                  u32* height, std::vector<u32>* pixels) {
  const u8* bytes = static_cast<const u8*>(data);
  if (size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return IMG_LOAD_ERROR_INV_PNG;
  int depth = HeaderBitDepth(bytes, size);
  if (depth < 0) return IMG_LOAD_ERROR_PNG_FAIL;
  if (depth != 8) return IMG_LOAD_ERROR_INV_PNG;
  PngRead read(bytes, size);
  if (!read.ReadHeader(width, height)) return IMG_LOAD_ERROR_PNG_FAIL;
  if (*width % 4 != 0 || *height % 4 != 0) return IMG_LOAD_ERROR_WRONG_SIZE;
  if (*width > kMaxSide || *height > kMaxSide) return IMG_LOAD_ERROR_PNG_FAIL;
  pixels->assign(static_cast<size_t>(*width) * *height, 0);
  std::vector<png_bytep> rows(*height);
  for (u32 y = 0; y < *height; ++y) {
    rows[y] = reinterpret_cast<png_bytep>(pixels->data()) +
              static_cast<size_t>(y) * *width * 4;
  }
  if (!read.ReadRows(rows.data())) return IMG_LOAD_ERROR_PNG_FAIL;
  return IMG_LOAD_ERROR_NONE;
}

}  // namespace wsp
