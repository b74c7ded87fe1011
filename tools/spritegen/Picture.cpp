/*
 * Drawing goes through the cairo context onto a premultiplied surface; Blur softens that surface
 * in place, while FinishedPixels converts a copy to straight RGBA and then fills in the colours of
 * its transparent pixels. The surface stays premultiplied, so drawing can go on afterwards. Cairo
 * is flushed before its pixels are accessed directly, and told once Blur has changed them.
 */
#include "Picture.h"

#include <cstring>
#include <deque>
#include <utility>

Picture::Picture(int nWidth, int nHeight)
    : nWidth(nWidth),
      nHeight(nHeight),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nWidth, nHeight)),
      cr(cairo_create(surface)) {}

Picture::Picture(Picture&& other) noexcept
    : nWidth(other.nWidth),
      nHeight(other.nHeight),
      surface(other.surface),
      cr(other.cr) {
  // The destructor skips null handles, so the moved-from picture releases nothing that now belongs
  // to this one.
  other.surface = nullptr;
  other.cr = nullptr;
}

Picture::~Picture() {
  if (cr) cairo_destroy(cr);
  if (surface) cairo_surface_destroy(surface);
}

void Picture::Blur(int nRadius) {
  cairo_surface_flush(surface);
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(nRadius, true);
    BoxPass(nRadius, false);
  }
  cairo_surface_mark_dirty(surface);
}

// Premultiplied channels blur correctly as they are; pixels beyond the edge
// count as transparent.
void Picture::BoxPass(int nRadius, bool bHorizontal) {
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int lines = bHorizontal ? nHeight : nWidth;
  const int length = bHorizontal ? nWidth : nHeight;
  const int window = 2 * nRadius + 1;
  std::vector<uint8_t> line(static_cast<size_t>(length) * 4);
  for (int l = 0; l < lines; ++l) {
    auto at = [&](int i) {
      return bHorizontal ? data + l * stride + i * 4
                         : data + i * stride + l * 4;
    };
    // The line is copied first because the loop below writes over pixels that later windows still
    // have to read.
    for (int i = 0; i < length; ++i) std::memcpy(&line[i * 4], at(i), 4);
    for (int i = 0; i < length; ++i) {
      int sum[4] = {0, 0, 0, 0};
      for (int k = i - nRadius; k <= i + nRadius; ++k) {
        if (k < 0 || k >= length) continue;
        for (int c = 0; c < 4; ++c) sum[c] += line[k * 4 + c];
      }
      // The divisor is the full window even near an edge, which is what makes the outside count as
      // transparent: with radius 1, an end pixel of 255 beside another 255 becomes (510 + 1) / 3 =
      // 170.
      for (int c = 0; c < 4; ++c)
        at(i)[c] = static_cast<uint8_t>((sum[c] + window / 2) / window);
    }
  }
}

std::vector<uint8_t> Picture::FinishedPixels() const {
  std::vector<uint8_t> rgba = StraightPixels();
  BleedColours(rgba, nWidth, nHeight);
  return rgba;
}

std::vector<uint8_t> Picture::StraightPixels() const {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<uint8_t> rgba(static_cast<size_t>(nWidth) * nHeight * 4);
  for (int y = 0; y < nHeight; ++y) {
    for (int x = 0; x < nWidth; ++x) {
      uint32_t argb;
      std::memcpy(&argb, data + y * stride + x * 4, 4);  // native-endian word
      const uint32_t a = argb >> 24;
      uint8_t* out = &rgba[(static_cast<size_t>(y) * nWidth + x) * 4];
      for (int c = 0; c < 3; ++c) {
        const uint32_t premultiplied = (argb >> (16 - 8 * c)) & 0xFF;
        // Adding half of alpha rounds to nearest: premultiplied 64 at alpha 128 gives (16320 + 64)
        // / 128 = 128. Alpha 0 would divide by zero, so it yields black until the bleed.
        out[c] =
            a ? static_cast<uint8_t>((premultiplied * 255 + a / 2) / a) : 0;
      }
      out[3] = static_cast<uint8_t>(a);
    }
  }
  return rgba;
}

// Breadth-first from every visible pixel at once, so each transparent pixel
// takes the colour of the visible pixel nearest to it in 8-connected steps;
// ties go to the one reached first in scan order, which keeps it stable.
void Picture::BleedColours(std::vector<uint8_t>& rgba, int nWidth,
                           int nHeight) {
  std::vector<bool> done(static_cast<size_t>(nWidth) * nHeight, false);
  std::deque<int> queue;
  for (int i = 0; i < nWidth * nHeight; ++i) {
    if (rgba[i * 4 + 3] != 0) {
      done[i] = true;
      queue.push_back(i);
    }
  }
  while (!queue.empty()) {
    const int i = queue.front();
    queue.pop_front();
    const int x = i % nWidth;
    const int y = i / nWidth;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= nWidth || ny >= nHeight) continue;
        const int n = ny * nWidth + nx;
        if (done[n]) continue;
        // Marked when queued rather than when taken out, so a pixel enters the queue once and
        // keeps the first colour to reach it.
        done[n] = true;
        // Three bytes only: alpha stays 0, so the pixel remains transparent. In a picture with no
        // visible pixel the queue starts empty and the colours stay 0.
        std::memcpy(&rgba[n * 4], &rgba[i * 4], 3);
        queue.push_back(n);
      }
    }
  }
}
