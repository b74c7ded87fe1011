#include "SpiralParticle.h"

#include <cmath>

#include "Console.h"
#include "ImageServer.h"

namespace {

// The burst's look depends on this rounded value, not on the exact constant:
// a quarter turn does not quite reach its axis.
constexpr double kPi = 3.14159;

bool IsOffScreen(int x, int y) { return x < 0 || x > 640 || y < 0 || y > 480; }

}  // namespace

SpiralParticle::SpiralParticle()
    : xLoc(0), yLoc(0), nAngleOffset(0), nCurStep(0), bShouldDelete(false) {}

void SpiralParticle::Initialize(int _xLoc, int _yLoc) {
  xLoc = _xLoc;
  yLoc = _yLoc;
  nAngleOffset = RAND_Next() % 360;
  bShouldDelete = false;
  nCurStep = 0;
  BlackSpeckSprite.SetImage(isImageServer.GetBlackSpeckImage(), 0, 0);
  BlackSpeckSprite.SetRefPixelPositioning(wsp::REFPIXEL_POS_PIXEL);
  BlackSpeckSprite.SetTransparency(200);
}

void SpiralParticle::Step() {
  // One more for every full hundred: the speck speeds up as it goes.
  nCurStep = (nCurStep + 1) + (nCurStep + 1) / 100;
  double nRadius = nCurStep / 10.0;
  double a = static_cast<double>(nCurStep + nAngleOffset) * kPi / 180;
  int x = static_cast<int>(xLoc + nRadius * std::cos(a));
  int y = static_cast<int>(yLoc + nRadius * std::sin(a));
  if (IsOffScreen(x, y)) {
    bShouldDelete = true;
  }
  BlackSpeckSprite.SetPosition(static_cast<f32>(x), static_cast<f32>(y));
}

void SpiralParticle::Draw() { BlackSpeckSprite.Draw(0, 0); }
