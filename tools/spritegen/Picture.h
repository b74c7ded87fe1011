// A picture being drawn: a cairo ARGB surface of a fixed size, plus the
// finishing every sprite needs before it is written (straight alpha, and
// transparent pixels bled with their nearest visible colour).
//
// It deliberately knows nothing of what is drawn on it, nor of files.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

class Picture {
 public:
  Picture(int nWidth, int nHeight);  // fully transparent
  ~Picture();
  Picture(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  Picture& operator=(Picture&&) = delete;

  int Width() const { return nWidth; }
  int Height() const { return nHeight; }
  cairo_t* Cr() const { return cr; }
  cairo_surface_t* Surface() const { return surface; }

  // Softens everything drawn so far: three box passes of the given radius,
  // close to a Gaussian.
  void Blur(int nRadius);

  // Straight (not premultiplied) RGBA rows, top to bottom, with every fully
  // transparent pixel given the colour of its nearest visible one.
  std::vector<uint8_t> FinishedPixels() const;

 private:
  void BoxPass(int nRadius, bool bHorizontal);
  std::vector<uint8_t> StraightPixels() const;
  static void BleedColours(std::vector<uint8_t>& rgba, int nWidth, int nHeight);

  int nWidth;
  int nHeight;
  cairo_surface_t* surface;
  cairo_t* cr;
};
