// CalcView draws one whole frame from the world's state: the maker's splash
// while the world is on its splash screen, otherwise the keypad, the ring
// on the key under the pointer, the display text, the hand and, last, the
// extras.
//
// The view keeps no memory of the interaction from frame to frame; it asks
// the world for everything it draws. It owns the frame timer only so that
// the entry function has one place to keep it; it never reads it itself.
#pragma once

#include "KelFrameRate.h"
#include "KelScreenFont.h"
#include "SpriteKit.h"

class CalcWorld;

class CalcView {
 public:
  CalcView();
  ~CalcView();

  // Takes the font sheet and the four pictures from the image server; call
  // once, after the server has decoded them and before the first Render.
  void Initialize();
  void SetWorld(CalcWorld* pinWorld);

  // Draws the frame; draws nothing until the view has a world.
  void Render();

 private:
  void RenderKeypad();
  void DrawHighlight();
  void DrawDisplayText();
  void DrawPointer();

  KelScreenFont Calc_ScreenFont;
  CalcWorld* pWorld;
  wsp::Sprite VantorSplashScreenSprite;
  wsp::Sprite StdButtonHighlightSprite;
  wsp::Sprite WideButtonHighlightSprite;
  wsp::Sprite CursorPointerSprite;

 public:
  // Driven by the frame loop of the entry function.
  KelFrameRate fps;
};
