// The wandering bug: a small picture that crawls about 2 pixels per frame
// along a heading that changes randomly by a few degrees every frame.
//
// The bug only steps and draws itself and says when it is off the screen;
// its cluster decides when to destroy it. It deliberately does not look at
// frame times (one step per drawn frame), nor own its picture, which the
// image server keeps.
#pragma once

#include "SpriteKit.h"

class SmallBug {
 public:
  SmallBug();
  SmallBug(const SmallBug&) = delete;
  SmallBug& operator=(const SmallBug&) = delete;

  // Places the bug at a random spot with a random heading: three calls of
  // RAND_Next(). The sprite gets its position and rotation from the first Step.
  void Initialize();

  // Moves along the heading, flags the bug once it is off the screen, then
  // turns it by a random few degrees (two calls of RAND_Next()).
  void Step();
  void Draw();
  bool ShouldDelete() const { return bShouldDelete; }

  // Places the bug by hand, as a tool or a test wants it.
  void Place(int _xLoc, int _yLoc, int _nAngle);

  // Read-only views for tests and tools.
  int GetXLoc() const { return xLoc; }
  int GetYLoc() const { return yLoc; }
  int GetAngle() const { return nAngle; }
  const wsp::Sprite& GetSprite() const { return SmallBugSprite; }

 private:
  wsp::Sprite SmallBugSprite;
  int xLoc;
  int yLoc;
  int nAngle;
  bool bShouldDelete;
};
