#include "CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {
namespace {

constexpr int kTapBits = 8;

// Two pixels mixed at weight (of 256) on b, with the red-blue and the
// alpha-green channel pairs each in one sum.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b,
                         std::uint32_t weight) {
  using platform::BilinearTap;
  std::uint32_t rb =
      BilinearTap::Sum<kTapBits>(a & 0xff00ffu, b & 0xff00ffu, weight) >>
      kTapBits;
  std::uint32_t ag = BilinearTap::Sum<kTapBits>((a >> 8) & 0xff00ffu,
                                                (b >> 8) & 0xff00ffu, weight);
  return (rb & 0xff00ffu) | (ag & 0xff00ff00u);
}

// One channel's byte of two rows mixed, as the wide code mixes them.
inline std::uint8_t MixByte(std::uint8_t a, std::uint8_t b,
                            std::uint32_t weight) {
  return static_cast<std::uint8_t>(
      platform::BilinearTap::Sum<kTapBits, std::uint32_t>(a, b, weight) >>
      kTapBits);
}

// out = (a * (256 - weight) + b * weight) / 256, channel by channel. The
// target is far larger than the caches and only read once more (by the
// copy into the window), so where it can, this stores past the caches: on
// some machines stores that first read their cache line make the whole
// scaling several times slower.
void BlendRows(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out,
               size_t bytes, std::uint32_t weight) {
  size_t i = 0;
#ifdef __SSE2__
  const std::uint32_t keep = 256 - weight;
  for (; i < bytes && reinterpret_cast<std::uintptr_t>(out + i) % 16 != 0;
       ++i) {
    out[i] = MixByte(a[i], b[i], weight);
  }
  {
    const __m128i zero = _mm_setzero_si128();
    const __m128i keepWord = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i weightWord = _mm_set1_epi16(static_cast<short>(weight));
    for (; i + 16 <= bytes; i += 16) {
      __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
      __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
      __m128i lo = _mm_add_epi16(
          _mm_mullo_epi16(_mm_unpacklo_epi8(va, zero), keepWord),
          _mm_mullo_epi16(_mm_unpacklo_epi8(vb, zero), weightWord));
      __m128i hi = _mm_add_epi16(
          _mm_mullo_epi16(_mm_unpackhi_epi8(va, zero), keepWord),
          _mm_mullo_epi16(_mm_unpackhi_epi8(vb, zero), weightWord));
      __m128i mixed =
          _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8));
      _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), mixed);
    }
  }
#endif
  for (; i < bytes; ++i) out[i] = MixByte(a[i], b[i], weight);
}

}  // namespace

std::vector<CanvasScaler::Tap> CanvasScaler::Taps(int size, int toSize) {
  std::vector<Tap> taps(static_cast<size_t>(toSize));
  double step = static_cast<double>(size) / toSize;
  if (toSize >= size) {
    for (int i = 0; i < toSize; ++i) {
      // The centre (i + 1/2) * size / toSize, in whole numbers.
      long long centre2 = (2LL * i + 1) * size;
      int at = static_cast<int>(
          std::min<long long>(centre2 / (2LL * toSize), size - 1));
      taps[static_cast<size_t>(i)] = {at, at, 0};
    }
    return taps;
  }
  for (int i = 0; i < toSize; ++i) {
    double at = (i + 0.5) * step - 0.5;
    at = std::max(0.0, std::min(at, size - 1.0));
    int first = static_cast<int>(at);
    auto weight =
        static_cast<std::uint32_t>(std::lround((at - first) * (1 << kTapBits)));
    int next = std::min(first + 1, size - 1);
    if (weight == 1u << kTapBits) {
      first = next;
      weight = 0;
    }
    taps[static_cast<size_t>(i)] = {first, next, weight};
  }
  return taps;
}

void CanvasScaler::FilterRow(const std::uint8_t* row,
                             std::uint32_t* out) const {
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(row);
  if (width == toWidth) {
    std::memcpy(out + partX, pixels + partX,
                static_cast<size_t>(partEnd - partX) * 4);
    return;
  }
  size_t i = static_cast<size_t>(partX);
  size_t end = static_cast<size_t>(partEnd);
  if (columnsSampled) {
    for (; i < end; ++i) out[i] = pixels[columns[i].first];
    return;
  }
#ifdef __SSE2__
  // Two target pixels at a time, their channels in 16-bit lanes.
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(256);
  for (; i + 2 <= end; i += 2) {
    const Tap& t0 = columns[i];
    const Tap& t1 = columns[i + 1];
    __m128i a = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(
            _mm_cvtsi32_si128(static_cast<int>(pixels[t0.first])),
            _mm_cvtsi32_si128(static_cast<int>(pixels[t1.first]))),
        zero);
    __m128i b = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(
            _mm_cvtsi32_si128(static_cast<int>(pixels[t0.second])),
            _mm_cvtsi32_si128(static_cast<int>(pixels[t1.second]))),
        zero);
    __m128i weight = _mm_loadu_si128(
        reinterpret_cast<const __m128i*>(&columnWeights[i / 2 * 8]));
    __m128i mixed = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(full, weight)),
                      _mm_mullo_epi16(b, weight)),
        8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i),
                     _mm_packus_epi16(mixed, mixed));
  }
#endif
  for (; i < end; ++i) {
    const Tap& tap = columns[i];
    out[i] = Mix(pixels[tap.first], pixels[tap.second], tap.weight);
  }
}

// The two rows a target row blends are kept: the next target row mostly
// blends the same two, or the second and the one after.
const std::uint32_t* CanvasScaler::FilteredRow(const std::uint8_t* from,
                                               int pitch, int y) {
  for (int i = 0; i < 2; ++i) {
    if (filteredY[i] == y) return filtered[i].data();
  }
  int slot = filteredY[0] < filteredY[1] ? 0 : 1;
  filteredY[slot] = y;
  FilterRow(from + static_cast<size_t>(y) * pitch, filtered[slot].data());
  return filtered[slot].data();
}

void CanvasScaler::SetSizes(int newWidth, int newHeight, int newToWidth,
                            int newToHeight) {
  if (newWidth != width || newToWidth != toWidth) {
    columns = Taps(newWidth, newToWidth);
    columnsSampled =
        std::all_of(columns.begin(), columns.end(),
                    [](const Tap& tap) { return tap.weight == 0; });
    // Each pair of columns' weights, once for every channel of both pixels.
    columnWeights.assign(columns.size() / 2 * 8, 0);
    for (size_t i = 0; i + 1 < columns.size(); i += 2) {
      for (int c = 0; c < 8; ++c) {
        columnWeights[i / 2 * 8 + c] =
            static_cast<std::uint16_t>(columns[i + c / 4].weight);
      }
    }
    for (auto& row : filtered) row.assign(static_cast<size_t>(newToWidth), 0);
  }
  if (newHeight != height || newToHeight != toHeight) {
    rows = Taps(newHeight, newToHeight);
  }
  width = newWidth;
  height = newHeight;
  toWidth = newToWidth;
  toHeight = newToHeight;
}

void CanvasScaler::AffectedSpan(const std::vector<Tap>& taps, int from, int to,
                                int* first, int* end) {
  *first = static_cast<int>(taps.size());
  *end = 0;
  for (size_t i = 0; i < taps.size(); ++i) {
    const Tap& tap = taps[i];
    bool fed = (tap.first >= from && tap.first < to) ||
               (tap.weight != 0 && tap.second >= from && tap.second < to);
    if (!fed) continue;
    *first = std::min(*first, static_cast<int>(i));
    *end = static_cast<int>(i) + 1;
  }
}

CanvasScaler::Part CanvasScaler::Affected(const Part& changed) const {
  int x = 0, xEnd = 0, y = 0, yEnd = 0;
  AffectedSpan(columns, changed.x, changed.x + changed.w, &x, &xEnd);
  AffectedSpan(rows, changed.y, changed.y + changed.h, &y, &yEnd);
  if (xEnd <= x || yEnd <= y) return {0, 0, 0, 0};
  return {x, y, xEnd - x, yEnd - y};
}

void CanvasScaler::Scale(const std::uint8_t* from, int newWidth, int newHeight,
                         int pitch, std::uint8_t* to, int newToWidth,
                         int newToHeight, int toPitch) {
  if (newWidth <= 0 || newHeight <= 0 || newToWidth <= 0 || newToHeight <= 0) {
    return;
  }
  SetSizes(newWidth, newHeight, newToWidth, newToHeight);
  Scale(from, pitch, to, toPitch, {0, 0, toWidth, toHeight});
}

void CanvasScaler::Scale(const std::uint8_t* from, int pitch, std::uint8_t* to,
                         int toPitch, const Part& part) {
  if (part.w <= 0 || part.h <= 0) return;
  // Whole pairs of columns, as the filter takes them; the filtered rows
  // span the whole target, so a column more is harmless.
  partX = part.x & ~1;
  partEnd = part.x + part.w;
  // The source changed since the last call.
  filteredY[0] = filteredY[1] = -1;
  size_t rowBytes = static_cast<size_t>(part.w) * 4;
  size_t skip = static_cast<size_t>(part.x) * 4;
  for (int y = part.y; y < part.y + part.h; ++y) {
    const Tap& tap = rows[static_cast<size_t>(y)];
    std::uint8_t* out = to + static_cast<size_t>(y) * toPitch + skip;
    const auto* a = reinterpret_cast<const std::uint8_t*>(
                        FilteredRow(from, pitch, tap.first)) +
                    skip;
    if (tap.weight == 0) {
      std::memcpy(out, a, rowBytes);
      continue;
    }
    const auto* b = reinterpret_cast<const std::uint8_t*>(
                        FilteredRow(from, pitch, tap.second)) +
                    skip;
    BlendRows(a, b, out, rowBytes, tap.weight);
  }
#ifdef __SSE2__
  _mm_sfence();
#endif
}

}  // namespace platform
