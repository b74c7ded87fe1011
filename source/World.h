// The interaction world: what lies where on the keypad screen and what the
// user's pointing and pressing mean, frame by frame.
//
// Once per frame the world reads the controllers, runs the splash screen or
// the calculator, feeds key presses to the calculator, starts the extras,
// times the pointer's rest on the logo and ends the program on HOME. The
// screen map (which rectangle belongs to which object) is fixed at build
// time and needs no instance, so its operations are static. The world
// deliberately draws nothing of its own and ignores frame timing: the view
// draws from its accessors and has the extras drawn through RenderClusters,
// the splash time-out counts updates and the hover reads the clock itself.
#pragma once

#include <array>
#include <cstdint>

#include "Calculator.h"
#include "KelWiiInputDevice.h"
#include "SmallBugCluster.h"
#include "Sound.h"
#include "SpiralCluster.h"
#include "SpriteKit.h"

class CalcView;

class CalcWorld {
 public:
  enum eGameStateType : int32_t {
    SPLASH_SCREEN_VANTOR = 0,
    CALCULATING = 1,
  };

  // Values 1 to 18 are the calculator input codes of the same keys. Fixed
  // 32-bit width so that any value handed in is a valid one to reject.
  enum eSelectableObjectsType : int32_t {
    OBJ_NONE = 0,
    OBJ_0 = 1,
    OBJ_1 = 2,
    OBJ_2 = 3,
    OBJ_3 = 4,
    OBJ_4 = 5,
    OBJ_5 = 6,
    OBJ_6 = 7,
    OBJ_7 = 8,
    OBJ_8 = 9,
    OBJ_9 = 10,
    OBJ_DOT = 11,
    OBJ_EQUALS = 12,
    OBJ_MULTIPLY = 13,
    OBJ_DIVIDE = 14,
    OBJ_SUBTRACT = 15,
    OBJ_ADD = 16,
    OBJ_FACTORIAL = 17,
    OBJ_CLEAR = 18,
    OBJ_VANTOR = 19,       // the maker's logo strip along the bottom
    OBJ_NUMORA_LOGO = 20,  // the program's logo at the top left
  };

  enum eObjectHighlightType : int32_t {
    HIGHLIGHT_NONE = 0,      // never highlighted
    HIGHLIGHT_STANDARD = 1,  // the key-sized ring
    HIGHLIGHT_WIDE = 2,      // the ring of the wide clear key
  };

  // One rectangle of the map; all four bounds are inclusive screen pixels.
  struct FocusObjectMappingType {
    int xMin;
    int yMin;
    int xMax;
    int yMax;
    eSelectableObjectsType eObject;
  };

  CalcWorld();
  virtual ~CalcWorld();

  // Stored for the entry function's wiring; the world never reads it.
  void SetView(CalcView* pinView);

  // Starts the controllers, the three actions and the sound output, takes
  // the keypad picture and resets the calculator; the splash comes first.
  void Initialize(int nWidth, int nHeight);

  // One frame of input and state. fSpeedFactor is accepted and not used.
  // Calls exit(0) when HOME is held with the pointer on the screen.
  void UpdateMovement(float fSpeedFactor);

  // What the view draws.
  eGameStateType GetGameState() const { return eGameState; }
  eSelectableObjectsType GetFocusedObject() const { return eFocusedObject; }
  eSelectableObjectsType GetPressedObject() const { return ePressedObject; }
  wsp::Sprite& GetBackgroundSprite() { return bsBackgroundPic; }
  // The version text while the pointer rests long on the logo, otherwise
  // the calculator's display.
  const char* GetDisplayString();
  // Always writes the last valid position; true when the latest reading
  // was valid.
  bool GetPointer(int& xLoc, int& yLoc) const;
  // Steps and draws the spiral, then the bug.
  void RenderClusters();

  // On true, x and y hold the top-left corner of the object's rectangle;
  // on false (no rectangle) they are left as they were.
  static bool FindObjectLocation(eSelectableObjectsType eObject, int& x,
                                 int& y);
  static eObjectHighlightType GetObjectHighlightType(
      eSelectableObjectsType eObject);

 private:
  friend struct CalcWorldTestAccess;

  // The object under a screen point, OBJ_NONE over gaps and off the keypad.
  static eSelectableObjectsType FindFocusedObject(int x, int y);
  // INP_NONE for everything that is not a calculator key.
  static Calculator::eCalcInputType TranslateWorldToCalculator(
      eSelectableObjectsType eObject);

  void UpdateSplashScreen();
  void UpdateCalculating();
  void HandlePress();
  void CheckAndSetLongLogoHover(eSelectableObjectsType eFocusedObject);

  // In the keypad layout's order, which the searches walk.
  static const std::array<FocusObjectMappingType, 20> FocusMapping;

 public:
  KelWiiInputDevice WiiInputDevice;
  CalcSound pSound;  // held by value despite the prefix

 private:
  bool bIsLongLogoHover;
  bool bIsLogoHover;
  uint64_t llStartLogoHoverTicks;  // 0 while the pointer is not on the logo
  CalcView* pView;
  wsp::Sprite bsBackgroundPic;
  int WiiSplashScreenAction;
  int WiiPressAction;
  int WiiHomeAction;
  bool bCursorDataValid;
  int CursorX;
  int CursorY;
  eGameStateType eGameState;
  int32_t nGameStateCounter;
  eSelectableObjectsType eFocusedObject;
  eSelectableObjectsType ePressedObject;
  Calculator TheCalculator;
  SpiralCluster TheSpiralCluster;
  SmallBugCluster TheSmallBugCluster;
};
