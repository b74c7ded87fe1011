#include "World.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "Console.h"
#include "ImageServer.h"
#include "KeypadLayout.h"

namespace {

// The splash gives way to the keypad after this many updates, about a
// minute at 60 updates per second.
constexpr int32_t kSplashScreenUpdates = 3600;

// The pointer must rest on the logo for more than this many ticks (3 s).
constexpr uint64_t kLongHoverTicks = 182250000ull;

// The answer to everything starts the spiral.
constexpr double kSpiralTrigger = 42.0;

const char kVersionText[] = "Version: 0.1, Nov  3 2008";

// All actions and the pointer are those of the first remote.
constexpr int kChannel = 0;

template <std::size_t... I>
constexpr std::array<CalcWorld::FocusObjectMappingType, sizeof...(I)>
MapFromLayout(std::index_sequence<I...>) {
  return {{{KeypadLayout::kKeys[I].xMin, KeypadLayout::kKeys[I].yMin,
            KeypadLayout::kKeys[I].xMax, KeypadLayout::kKeys[I].yMax,
            KeypadLayout::kKeys[I].eObject}...}};
}

}  // namespace

// Built from the keypad's layout, so that it always matches the picture.
const std::array<CalcWorld::FocusObjectMappingType, 20>
    CalcWorld::FocusMapping =
        MapFromLayout(std::make_index_sequence<KeypadLayout::kNumKeys>());

CalcWorld::eSelectableObjectsType CalcWorld::FindFocusedObject(int x, int y) {
  for (std::size_t i = 0; i < std::size(FocusMapping); ++i) {
    const FocusObjectMappingType& r = FocusMapping[i];
    if (r.xMin <= x && x <= r.xMax && r.yMin <= y && y <= r.yMax) {
      return r.eObject;
    }
  }
  return OBJ_NONE;
}

bool CalcWorld::FindObjectLocation(eSelectableObjectsType eObject, int& x,
                                   int& y) {
  for (std::size_t i = 0; i < std::size(FocusMapping); ++i) {
    if (FocusMapping[i].eObject == eObject) {
      x = FocusMapping[i].xMin;
      y = FocusMapping[i].yMin;
      return true;
    }
  }
  return false;
}

CalcWorld::eObjectHighlightType CalcWorld::GetObjectHighlightType(
    eSelectableObjectsType eObject) {
  if (eObject >= OBJ_0 && eObject <= OBJ_FACTORIAL) return HIGHLIGHT_STANDARD;
  if (eObject == OBJ_CLEAR) return HIGHLIGHT_WIDE;
  // The logos have rectangles but are never ringed.
  return HIGHLIGHT_NONE;
}

Calculator::eCalcInputType CalcWorld::TranslateWorldToCalculator(
    eSelectableObjectsType eObject) {
  // A key's number is its calculator code.
  if (eObject >= OBJ_0 && eObject <= OBJ_CLEAR) return eObject;
  return Calculator::INP_NONE;
}

CalcWorld::CalcWorld()
    : bIsLongLogoHover(false),
      bIsLogoHover(false),
      llStartLogoHoverTicks(0),
      pView(nullptr),
      WiiSplashScreenAction(0),
      WiiPressAction(0),
      WiiHomeAction(0),
      bCursorDataValid(false),
      CursorX(0),
      CursorY(0),
      eGameState(SPLASH_SCREEN_VANTOR),
      nGameStateCounter(0),
      eFocusedObject(OBJ_NONE),
      ePressedObject(OBJ_NONE) {}

CalcWorld::~CalcWorld() {}

void CalcWorld::SetView(CalcView* pinView) { pView = pinView; }

void CalcWorld::Initialize(int nWidth, int nHeight) {
  WiiInputDevice.Initialize(nWidth, nHeight);
  // The three numbers come back as 0, 1 and 2 from a fresh device.
  WiiSplashScreenAction = WiiInputDevice.DefineAction(saSplashScreenAction);
  WiiPressAction = WiiInputDevice.DefineAction(saPressAction);
  WiiHomeAction = WiiInputDevice.DefineAction(saHomeAction);

  pSound.Initialize();

  bsBackgroundPic.SetImage(isImageServer.GetCalcBackgroundImage(), 0, 0);
  bsBackgroundPic.SetPosition(0, 0);

  eGameState = SPLASH_SCREEN_VANTOR;
  nGameStateCounter = 0;
  bCursorDataValid = false;
  eFocusedObject = OBJ_NONE;
  ePressedObject = OBJ_NONE;
  bIsLongLogoHover = false;
  bIsLogoHover = false;
  llStartLogoHoverTicks = 0;

  TheCalculator.Initialize();
}

void CalcWorld::UpdateMovement(float /*fSpeedFactor*/) {
  WiiInputDevice.ScanInputDevice();
  if (eGameState != CALCULATING) {
    UpdateSplashScreen();
    return;
  }
  UpdateCalculating();
}

void CalcWorld::UpdateSplashScreen() {
  ++nGameStateCounter;
  if (WiiInputDevice.ActionDown(kChannel, WiiSplashScreenAction) == 1 ||
      nGameStateCounter > kSplashScreenUpdates) {
    eGameState = CALCULATING;
    nGameStateCounter = 0;
  }
}

void CalcWorld::UpdateCalculating() {
  // Nothing reads the count here; it only must not overflow on a
  // calculator left running for over a year.
  if (nGameStateCounter < INT32_MAX) {
    ++nGameStateCounter;
  }

  int x = 0;
  int y = 0;
  int z = 0;
  int angle = 0;
  bCursorDataValid = WiiInputDevice.Wii_Cursor(kChannel, x, y, z, angle);
  if (!bCursorDataValid) {
    // The pressed key stays shown until the pointer is back, and neither A
    // nor HOME counts while the pointer is off the screen.
    eFocusedObject = OBJ_NONE;
  } else {
    CursorX = x;
    CursorY = y;
    eFocusedObject = FindFocusedObject(x, y);
    HandlePress();
  }

  CheckAndSetLongLogoHover(eFocusedObject);

  if (TheCalculator.GetDisplayNumber() == kSpiralTrigger &&
      TheSpiralCluster.IsDone()) {
    TheSpiralCluster.Initialize();
  }
}

void CalcWorld::HandlePress() {
  ePressedObject = OBJ_NONE;
  if (WiiInputDevice.ActionDown(kChannel, WiiPressAction) == 1) {
    ePressedObject = eFocusedObject;
    // Presses off the keys translate to INP_NONE, which the calculator
    // ignores.
    TheCalculator.NewCalculatorInput(
        TranslateWorldToCalculator(eFocusedObject));
    if (ePressedObject == OBJ_VANTOR && TheSmallBugCluster.IsDone()) {
      TheSmallBugCluster.Initialize();
    }
  }
  if (WiiInputDevice.ActionHeld(kChannel, WiiPressAction) == 1) {
    ePressedObject = eFocusedObject;
  }
  if (WiiInputDevice.ActionHeld(kChannel, WiiHomeAction) == 1) {
    exit(0);
  }
}

void CalcWorld::CheckAndSetLongLogoHover(
    eSelectableObjectsType eFocusedObject) {
  if (eFocusedObject != OBJ_NUMORA_LOGO) {
    llStartLogoHoverTicks = 0;
    bIsLogoHover = false;
    bIsLongLogoHover = false;
    return;
  }
  if (bIsLongLogoHover) {
    return;
  }
  if (bIsLogoHover) {
    // Unsigned, so a time base that wrapped still gives the true interval.
    if (gettime() - llStartLogoHoverTicks > kLongHoverTicks) {
      bIsLongLogoHover = true;
    }
    return;
  }
  llStartLogoHoverTicks = gettime();
  bIsLogoHover = true;
}

const char* CalcWorld::GetDisplayString() {
  if (bIsLongLogoHover) {
    return kVersionText;
  }
  return TheCalculator.GetDisplayString();
}

bool CalcWorld::GetPointer(int& xLoc, int& yLoc) const {
  xLoc = CursorX;
  yLoc = CursorY;
  return bCursorDataValid;
}

void CalcWorld::RenderClusters() {
  TheSpiralCluster.Render();
  TheSmallBugCluster.Render();
}
