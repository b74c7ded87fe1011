// Bilinear scaling of the window face's canvas to the window's size, for
// the window face's present of each frame that changed.
//
// Pixels are 4 bytes whose channels are filtered alike, whatever they mean;
// sample points are pixel centres, and the edges are clamped. It keeps the
// weights of the latest sizes asked for and two filtered source rows, so a
// frame costs one horizontal pass per source row and one vertical blend per
// target row. It deliberately neither clips, blends nor converts layouts,
// and makes no promise to match SDL's own stretch bit for bit.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class CanvasScaler {
 public:
  // Scales width x height pixels at from (rows pitch bytes apart) to
  // toWidth x toHeight pixels at to (rows toPitch bytes apart).
  void Scale(const std::uint8_t* from, int width, int height, int pitch,
             std::uint8_t* to, int toWidth, int toHeight, int toPitch);

 private:
  // Where one target pixel samples: between source pixel first and the
  // next, weight (of 256) on the next.
  struct Tap {
    int first;
    int next;
    std::uint32_t weight;
  };
  static std::vector<Tap> Taps(int size, int toSize);
  void FilterRow(const std::uint8_t* row, std::uint32_t* out) const;
  const std::uint32_t* FilteredRow(const std::uint8_t* from, int pitch,
                                   int y);

  int width = 0, height = 0, toWidth = 0, toHeight = 0;
  std::vector<Tap> columns;
  std::vector<std::uint16_t> columnWeights;
  std::vector<Tap> rows;
  std::vector<std::uint32_t> filtered[2];
  int filteredY[2] = {-1, -1};
};

}  // namespace platform
