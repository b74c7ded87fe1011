// Scaling of the window face's canvas to the window's size, for the window
// face's present of each frame that changed.
//
// Along a side that is enlarged (or kept) each target pixel takes the
// source pixel its centre falls in, so edges and digits stay crisp and a
// whole factor repeats each pixel exactly; along a side that is reduced it
// is filtered bilinearly, so thin strokes are thinned rather than dropped.
// Pixels are 4 bytes whose channels are filtered alike, whatever they mean;
// sample points are pixel centres, and the edges are clamped. It keeps the
// weights of the latest sizes asked for and two filtered source rows, so a
// frame costs one horizontal pass per source row and one vertical blend per
// target row. It deliberately neither clips, blends nor converts layouts,
// and makes no promise to match SDL's own stretch bit for bit.
#pragma once

#include <cstdint>
#include <vector>

#include "BilinearTap.h"

namespace platform {

class CanvasScaler {
 public:
  // A rectangle of pixels: x, y is its top-left corner.
  struct Part {
    int x, y, w, h;
  };

  // Sets the sizes: width x height source pixels to toWidth x toHeight.
  void SetSizes(int width, int height, int toWidth, int toHeight);

  // The target pixels that source pixels in changed feed; empty (w = 0)
  // when changed is.
  Part Affected(const Part& changed) const;

  // Scales the source at from (rows pitch bytes apart) into the pixels of
  // part of the target at to (its top-left pixel; rows toPitch bytes
  // apart), every one of them exactly as a scaling of the whole would.
  void Scale(const std::uint8_t* from, int pitch, std::uint8_t* to, int toPitch,
             const Part& part);

  // The whole source into the whole target.
  void Scale(const std::uint8_t* from, int width, int height, int pitch,
             std::uint8_t* to, int toWidth, int toHeight, int toPitch);

 private:
  // Where one target pixel samples: its taps weigh the second source
  // pixel in 256ths.
  using Tap = BilinearTap;
  static std::vector<Tap> Taps(int size, int toSize);
  static void AffectedSpan(const std::vector<Tap>& taps, int from, int to,
                           int* first, int* end);
  void FilterRow(const std::uint8_t* row, std::uint32_t* out) const;
  const std::uint32_t* FilteredRow(const std::uint8_t* from, int pitch, int y);

  int width = 0, height = 0, toWidth = 0, toHeight = 0;
  std::vector<Tap> columns;
  bool columnsSampled = false;  // every column weight is 0
  std::vector<std::uint16_t> columnWeights;
  std::vector<Tap> rows;
  std::vector<std::uint32_t> filtered[2];
  int partX = 0, partEnd = 0;  // the target columns being scaled
  int filteredY[2] = {-1, -1};
};

}  // namespace platform
