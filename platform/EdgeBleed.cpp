#include "EdgeBleed.h"

#include <algorithm>

namespace wsp {

// One ring is enough: bilinear filtering only ever mixes a texel with its
// direct neighbours, and texels deeper inside a transparent area are mixed
// only with other fully transparent ones. Those are most of a sheet's
// texels, so they are told apart first, a row at a time, by whether any of
// their nine texels is visible. The texels are changed in place: a texel
// given a colour here stays fully transparent, so it weighs nothing in
// its neighbours' colours, which come out as from the untouched picture.
void EdgeBleed::IntoTransparentTexels(u8* pixels, u32 width, u32 height) {
  // near[x]: a texel of column x - 1, x or x + 1 of the row is visible.
  std::vector<u8> near[3];
  for (std::vector<u8>& row : near) row.assign(width, 0);
  std::vector<u8> visible(width + 2, 0);
  auto nearOfRow = [&](u32 y, std::vector<u8>& out) {
    const u8* row = &pixels[static_cast<size_t>(y) * width * 4];
    for (u32 x = 0; x < width; ++x) visible[x + 1] = row[x * 4 + 3] != 0;
    for (u32 x = 0; x < width; ++x) {
      out[x] = visible[x] | visible[x + 1] | visible[x + 2];
    }
  };
  // near[0], [1], [2]: the rows above, at and below the row y; any: the
  // three together.
  std::vector<u8> any(width, 0);
  nearOfRow(0, near[1]);
  if (height > 1) nearOfRow(1, near[2]);
  for (u32 y = 0; y < height; ++y) {
    if (y > 0) {
      std::swap(near[0], near[1]);
      std::swap(near[1], near[2]);
      if (y + 1 < height) {
        nearOfRow(y + 1, near[2]);
      } else {
        std::fill(near[2].begin(), near[2].end(), 0);
      }
    }
    for (u32 x = 0; x < width; ++x)
      any[x] = near[0][x] | near[1][x] | near[2][x];
    const u32 top = y > 0 ? y - 1 : y;
    const u32 bottom = y + 1 < height ? y + 1 : y;
    for (u32 x = 0; x < width; ++x) {
      if (!any[x]) continue;
      u8* texel = &pixels[(static_cast<size_t>(y) * width + x) * 4];
      if (texel[3] != 0) continue;
      u32 sum[3] = {0, 0, 0};
      u32 weight = 0;
      const u32 left = x > 0 ? x - 1 : x;
      const u32 right = x + 1 < width ? x + 1 : x;
      for (u32 ny = top; ny <= bottom; ++ny) {
        const u8* n = &pixels[(static_cast<size_t>(ny) * width + left) * 4];
        for (u32 nx = left; nx <= right; ++nx, n += 4) {
          const u32 a = n[3];
          if (a == 0) continue;
          for (int c = 0; c < 3; ++c) sum[c] += n[c] * a;
          weight += a;
        }
      }
      if (weight == 0) continue;
      for (int c = 0; c < 3; ++c) {
        texel[c] = static_cast<u8>((sum[c] + weight / 2) / weight);
      }
    }
  }
}

}  // namespace wsp
