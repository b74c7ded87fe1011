// One tap of a bilinear filter along a row or a column: where an output
// sample reads (between the source samples first and second, with weight
// on the second out of 2^kBits) and the weighted sum of the two.
//
// The kit's scaler, the turned draws and the window's canvas scaling each
// place their taps and round in their own way (once after both passes in
// 128ths, once to nearest in 65536ths, after each pass in 256ths), and
// their results are held byte for byte, so the sum is left unrounded for
// the caller. It deliberately knows nothing of pixels, channels or where
// the taps come from.
#pragma once

#include <cstdint>

namespace platform {

struct BilinearTap {
  int first;
  int second;
  std::uint32_t weight;  // on second; 0 takes first alone

  // a * (2^kBits - weight) + b * weight, in T: the callers' sums of two
  // taps, or of two channels side by side in one word, fit it.
  template <int kBits, typename T>
  static constexpr T Sum(T a, T b, T weight) {
    return a * ((T{1} << kBits) - weight) + b * weight;
  }
  template <int kBits, typename T>
  constexpr T Sum(T a, T b) const {
    return Sum<kBits, T>(a, b, static_cast<T>(weight));
  }
};

}  // namespace platform
