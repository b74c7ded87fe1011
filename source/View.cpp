#include "View.h"

#include <cstring>

#include "Sprites/CalcFont32Metrics.h"
#include "ImageServer.h"
#include "World.h"

namespace {

// The keypad font sheet holds 16 by 16 cells, one per character code.
constexpr int kFontCellsPerSide = 16;

// The display strip: text ends at the right margin unless it is too long,
// then it starts at the left margin instead.
constexpr int kDisplayRightEdge = 610;
constexpr int kDisplayLeftEdge = 25;
constexpr int kDisplayTop = 35;

// The rings are a little larger than the keys they surround.
constexpr int kStdRingOffsetX = 5;
constexpr int kStdRingOffsetY = 5;
constexpr int kWideRingOffsetX = 7;
constexpr int kWideRingOffsetY = 6;
constexpr f32 kStdRingPressedZoom = 0.8f;
constexpr f32 kWideRingPressedZoom = 0.75f;

constexpr u8 kPointerAlpha = 200;
constexpr int kOpaque = 255;

}  // namespace

CalcView::CalcView() : pWorld(nullptr) {}

CalcView::~CalcView() {}

void CalcView::Initialize() {
  wsp::Image* pFont = isImageServer.GetCalcFont32Image();
  Calc_ScreenFont.Initialize(
      pFont, static_cast<int>(pFont->GetWidth()) / kFontCellsPerSide,
      static_cast<int>(pFont->GetHeight()) / kFontCellsPerSide,
      CalcFont32Metrics);

  VantorSplashScreenSprite.SetImage(isImageServer.GetVantorSplashScreenImage(),
                                    0, 0);
  StdButtonHighlightSprite.SetImage(isImageServer.GetButtonStdHighlightImage(),
                                    0, 0);
  WideButtonHighlightSprite.SetImage(
      isImageServer.GetButtonWideHighlightImage(), 0, 0);
  CursorPointerSprite.SetImage(isImageServer.GetHandPointerImage(), 0, 0);

  // The hand is placed by its centre, where the finger tip sits, and lets
  // the key under it show through.
  CursorPointerSprite.SetRefPixelPositioning(wsp::REFPIXEL_POS_PIXEL);
  CursorPointerSprite.SetTransparency(kPointerAlpha);
}

void CalcView::SetWorld(CalcWorld* pinWorld) { pWorld = pinWorld; }

void CalcView::Render() {
  if (pWorld == nullptr) {
    return;
  }
  if (pWorld->GetGameState() != CalcWorld::CALCULATING) {
    VantorSplashScreenSprite.Draw(0, 0);
    return;
  }
  RenderKeypad();
}

void CalcView::RenderKeypad() {
  pWorld->GetBackgroundSprite().Draw(0, 0);
  DrawHighlight();
  DrawDisplayText();
  DrawPointer();
  pWorld->RenderClusters();
}

void CalcView::DrawHighlight() {
  CalcWorld::eSelectableObjectsType eObject = pWorld->GetPressedObject();
  bool bPressed = true;
  if (eObject == CalcWorld::OBJ_NONE) {
    eObject = pWorld->GetFocusedObject();
    bPressed = false;
  }
  if (eObject == CalcWorld::OBJ_NONE) {
    return;
  }
  int x = 0;
  int y = 0;
  if (!pWorld->FindObjectLocation(eObject, x, y)) {
    return;
  }
  switch (pWorld->GetObjectHighlightType(eObject)) {
    case CalcWorld::HIGHLIGHT_STANDARD:
      StdButtonHighlightSprite.SetPosition(
          static_cast<f32>(x - kStdRingOffsetX),
          static_cast<f32>(y - kStdRingOffsetY));
      StdButtonHighlightSprite.SetZoom(bPressed ? kStdRingPressedZoom : 1.0f);
      StdButtonHighlightSprite.Draw(0, 0);
      break;
    case CalcWorld::HIGHLIGHT_WIDE:
      WideButtonHighlightSprite.SetPosition(
          static_cast<f32>(x - kWideRingOffsetX),
          static_cast<f32>(y - kWideRingOffsetY));
      WideButtonHighlightSprite.SetZoom(bPressed ? kWideRingPressedZoom : 1.0f);
      WideButtonHighlightSprite.Draw(0, 0);
      break;
    default: break;
  }
}

void CalcView::DrawDisplayText() {
  // Every glyph of the keypad font is as wide as code 0's cell, so the width
  // needs no walk over the table.
  const int nWidth = static_cast<int>(strlen(pWorld->GetDisplayString())) *
                     CalcFont32Metrics[0];
  int x = kDisplayRightEdge - nWidth;
  if (x < kDisplayLeftEdge) {
    x = kDisplayLeftEdge;
  }
  Calc_ScreenFont.DisplayText(x, kDisplayTop, pWorld->GetDisplayString(),
                              kOpaque);
}

void CalcView::DrawPointer() {
  int x = 0;
  int y = 0;
  if (pWorld->GetPointer(x, y)) {
    CursorPointerSprite.SetPosition(static_cast<f32>(x), static_cast<f32>(y));
    CursorPointerSprite.Draw(0, 0);
  }
}
