#include "SmallBug.h"

#include <cmath>

#include "Console.h"
#include "ImageServer.h"

namespace {

// The crawl depends on this rounded value: a move straight down falls just
// short of 2 pixels and truncates to 1.
constexpr double kPi = 3.14159;

bool IsOffScreen(int x, int y) { return x < 0 || x > 640 || y < 0 || y > 480; }

}  // namespace

SmallBug::SmallBug() : xLoc(0), yLoc(0), nAngle(0), bShouldDelete(false) {}

void SmallBug::Initialize() {
  xLoc = RAND_Next() % 640;
  yLoc = RAND_Next() % 480;
  nAngle = RAND_Next() % 360;
  bShouldDelete = false;
  SmallBugSprite.SetImage(isImageServer.GetSmallBugImage(), 0, 0);
  SmallBugSprite.SetRefPixelPositioning(wsp::REFPIXEL_POS_PIXEL);
  SmallBugSprite.SetTransparency(200);
}

void SmallBug::Place(int _xLoc, int _yLoc, int _nAngle) {
  xLoc = _xLoc;
  yLoc = _yLoc;
  nAngle = _nAngle;
}

void SmallBug::Step() {
  double a = nAngle * kPi / 180;
  xLoc = static_cast<int>(xLoc + 2 * std::cos(a));
  yLoc = static_cast<int>(yLoc + 2 * std::sin(a));
  if (IsOffScreen(xLoc, yLoc)) {
    bShouldDelete = true;
  }
  // Two separate calls: the first result minus the second, in that order.
  int r1 = RAND_Next();
  int r2 = RAND_Next();
  int nAngleDelta = (r1 - r2) % 6;
  nAngle += nAngleDelta;
  SmallBugSprite.SetPosition(static_cast<f32>(xLoc), static_cast<f32>(yLoc));
  // Half of heading plus a quarter turn, in whole degrees: the picture
  // turns by less than the bug does.
  SmallBugSprite.SetRotation(static_cast<f32>((nAngle + 90) / 2));
}

void SmallBug::Draw() { SmallBugSprite.Draw(0, 0); }
