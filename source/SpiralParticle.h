// One black speck of the spiral burst: it winds outwards on a spiral around
// its own starting point, faster and faster, until it leaves the screen.
//
// The speck only steps and draws itself and says when it is off the screen;
// its cluster decides when to destroy it. It deliberately does not look at
// frame times (one step per drawn frame), nor own its picture, which the
// image server keeps.
#pragma once

#include "SpriteKit.h"

class SpiralParticle {
 public:
  SpiralParticle();
  SpiralParticle(const SpiralParticle&) = delete;
  SpiralParticle& operator=(const SpiralParticle&) = delete;

  // Sets the speck up around (_xLoc, _yLoc) with a random phase: one call of
  // RAND_Next(). The sprite gets its position from the first Step.
  void Initialize(int _xLoc, int _yLoc);

  // Advances one step and flags the speck once it is off the screen.
  void Step();
  void Draw();
  bool ShouldDelete() const { return bShouldDelete; }

  // Read-only views for tests and tools.
  int GetXLoc() const { return xLoc; }
  int GetYLoc() const { return yLoc; }
  int GetAngleOffset() const { return nAngleOffset; }
  int GetCurStep() const { return nCurStep; }
  const wsp::Sprite& GetSprite() const { return BlackSpeckSprite; }

 private:
  wsp::Sprite BlackSpeckSprite;
  int xLoc;
  int yLoc;
  int nAngleOffset;
  int nCurStep;
  bool bShouldDelete;
};
