#include "CanvasBlend.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// The part of the texels that lands on the canvas, and where.
struct Clipped {
  const u32* first;
  int pitchWords;
  int w;
  int h;
  u32* to;
  int toPitchWords;
};

bool Clip(const CanvasBlend::Texels& from, const CanvasBlend::Canvas& canvas,
          int x, int y, Clipped* out) {
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  const int right = std::min(x + from.w, canvas.w);
  const int bottom = std::min(y + from.h, canvas.h);
  if (right <= left || bottom <= top) return false;
  out->pitchWords = from.pitchWords;
  out->first = from.first + static_cast<ptrdiff_t>(top - y) * from.pitchWords +
               (left - x);
  out->w = right - left;
  out->h = bottom - top;
  out->toPitchWords = canvas.pitchWords;
  out->to =
      canvas.pixels + static_cast<ptrdiff_t>(top) * out->toPitchWords + left;
  return true;
}

#ifdef __SSE2__
// Four pixels at a time, two in each register of 16-bit lanes, with the
// weights of BlendPixel.
inline __m128i BlendTwo(__m128i texels, __m128i pixels, __m128i alphas) {
  const __m128i full = _mm_set1_epi16(256);
  const __m128i opaque = _mm_cmpeq_epi16(alphas, _mm_set1_epi16(255));
  const __m128i clear = _mm_cmpeq_epi16(alphas, _mm_setzero_si128());
  // Colour lanes: a (256 when opaque) on the texel, the rest on the pixel.
  __m128i onTexel = _mm_sub_epi16(alphas, opaque);
  __m128i onPixel = _mm_sub_epi16(full, onTexel);
  // The fourth lane: 256 on the texel's alpha, 255 - a (256 when clear) on
  // the pixel's byte.
  const __m128i fourth = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i fourthOnPixel =
      _mm_sub_epi16(_mm_sub_epi16(_mm_set1_epi16(255), alphas), clear);
  onTexel = _mm_or_si128(_mm_andnot_si128(fourth, onTexel),
                         _mm_and_si128(fourth, full));
  onPixel = _mm_or_si128(_mm_andnot_si128(fourth, onPixel),
                         _mm_and_si128(fourth, fourthOnPixel));
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(texels, onTexel),
                                      _mm_mullo_epi16(pixels, onPixel)),
                        8);
}

// Each pixel's alpha in all four of its lanes.
inline __m128i Alphas(__m128i wide) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xff), 0xff);
}

void BlendRow(const u32* texel, u32* pixel, int w) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
  int i = 0;
  for (; i + 4 <= w; i += 4) {
    const __m128i t =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(texel + i));
    // Most runs of a sprite are wholly see-through or wholly opaque.
    const int opaque = _mm_movemask_epi8(
        _mm_cmpeq_epi32(_mm_and_si128(t, alphaBytes), alphaBytes));
    if (opaque == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel + i), t);
      continue;
    }
    const int clear =
        _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(t, alphaBytes), zero));
    if (clear == 0xffff) continue;
    const __m128i p =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + i));
    const __m128i tLow = _mm_unpacklo_epi8(t, zero);
    const __m128i tHigh = _mm_unpackhi_epi8(t, zero);
    const __m128i low =
        BlendTwo(tLow, _mm_unpacklo_epi8(p, zero), Alphas(tLow));
    const __m128i high =
        BlendTwo(tHigh, _mm_unpackhi_epi8(p, zero), Alphas(tHigh));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel + i),
                     _mm_packus_epi16(low, high));
  }
  if (i + 2 <= w) {
    const __m128i t = _mm_unpacklo_epi8(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texel + i)), zero);
    const __m128i p = _mm_unpacklo_epi8(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixel + i)), zero);
    const __m128i mixed = BlendTwo(t, p, Alphas(t));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(pixel + i),
                     _mm_packus_epi16(mixed, mixed));
    i += 2;
  }
  if (i < w) pixel[i] = CanvasBlend::BlendPixel(texel[i], pixel[i]);
}
#else
void BlendRow(const u32* texel, u32* pixel, int w) {
  for (int i = 0; i < w; ++i) {
    pixel[i] = CanvasBlend::BlendPixel(texel[i], pixel[i]);
  }
}
#endif

}  // namespace

bool CanvasBlend::Handles(const SDL_Surface* surface) {
  return surface && surface->format->format == SDL_PIXELFORMAT_BGR888 &&
         surface->pitch % 4 == 0;
}

CanvasBlend::Canvas CanvasBlend::Of(SDL_Surface* surface) {
  return {static_cast<u32*>(surface->pixels), surface->w, surface->h,
          surface->pitch / 4};
}

void CanvasBlend::Fill(const Canvas& canvas, u32 word) {
  for (int y = 0; y < canvas.h; ++y) {
    u32* row = canvas.pixels + static_cast<ptrdiff_t>(y) * canvas.pitchWords;
    std::fill(row, row + canvas.w, word);
  }
}

void CanvasBlend::FromArgb(u32* words, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const u32 w = words[i];
    words[i] = (w & 0xff00ff00u) | ((w >> 16) & 0xffu) | ((w & 0xffu) << 16);
  }
}

// SDL's rounding: a colour becomes d + floor((s - d) * a / 256), which is
// (s * a + d * (256 - a)) / 256 with nothing negative, and the unused byte
// x becomes a + x * (255 - a) / 256, rounded down; a see-through texel
// leaves the pixel as it is, an opaque one puts its colour and 255. Those
// two ends are the same sums with other weights: a colour takes 256 for a
// when opaque, the unused byte 256 for 255 - a when clear.
u32 CanvasBlend::BlendPixel(u32 texel, u32 pixel) {
  const u32 a = texel >> 24;
  const u32 onTexel = a + (a == 255);
  const u32 onPixel = 256 - onTexel;
  u32 mixed = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const u32 s = (texel >> shift) & 0xffu;
    const u32 d = (pixel >> shift) & 0xffu;
    mixed |= ((s * onTexel + d * onPixel) >> 8) << shift;
  }
  const u32 x = pixel >> 24;
  const u32 fourth = (a * 256 + x * (255 - a + (a == 0))) >> 8;
  return mixed | (fourth << 24);
}

void CanvasBlend::Blend(const Texels& from, const Canvas& canvas, int x,
                        int y) {
  Clipped part;
  if (!Clip(from, canvas, x, y, &part)) return;
  for (int row = 0; row < part.h; ++row) {
    BlendRow(part.first + static_cast<ptrdiff_t>(row) * part.pitchWords,
             part.to + static_cast<ptrdiff_t>(row) * part.toPitchWords, part.w);
  }
}

void CanvasBlend::Copy(const Texels& from, const Canvas& canvas, int x, int y) {
  Clipped part;
  if (!Clip(from, canvas, x, y, &part)) return;
  if (part.pitchWords == part.w && part.toPitchWords == part.w) {
    std::memcpy(part.to, part.first, static_cast<size_t>(part.w) * part.h * 4);
    return;
  }
  for (int row = 0; row < part.h; ++row) {
    std::memcpy(part.to + static_cast<ptrdiff_t>(row) * part.toPitchWords,
                part.first + static_cast<ptrdiff_t>(row) * part.pitchWords,
                static_cast<size_t>(part.w) * 4);
  }
}

}  // namespace platform
