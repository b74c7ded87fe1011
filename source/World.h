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
#include "KeypadLayout.h"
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

  // The keypad's objects by the keypad layout's numbers: the keys, whose
  // numbers are their calculator inputs, and the two logos.
  using eSelectableObjectsType = KeypadLayout::eKeyType;
  static constexpr eSelectableObjectsType OBJ_NONE = KeypadLayout::KEY_NONE;
  static constexpr eSelectableObjectsType OBJ_0 = KeypadLayout::KEY_0;
  static constexpr eSelectableObjectsType OBJ_1 = KeypadLayout::KEY_1;
  static constexpr eSelectableObjectsType OBJ_2 = KeypadLayout::KEY_2;
  static constexpr eSelectableObjectsType OBJ_3 = KeypadLayout::KEY_3;
  static constexpr eSelectableObjectsType OBJ_4 = KeypadLayout::KEY_4;
  static constexpr eSelectableObjectsType OBJ_5 = KeypadLayout::KEY_5;
  static constexpr eSelectableObjectsType OBJ_6 = KeypadLayout::KEY_6;
  static constexpr eSelectableObjectsType OBJ_7 = KeypadLayout::KEY_7;
  static constexpr eSelectableObjectsType OBJ_8 = KeypadLayout::KEY_8;
  static constexpr eSelectableObjectsType OBJ_9 = KeypadLayout::KEY_9;
  static constexpr eSelectableObjectsType OBJ_DOT = KeypadLayout::KEY_DOT;
  static constexpr eSelectableObjectsType OBJ_EQUALS = KeypadLayout::KEY_EQUALS;
  static constexpr eSelectableObjectsType OBJ_MULTIPLY =
      KeypadLayout::KEY_MULTIPLY;
  static constexpr eSelectableObjectsType OBJ_DIVIDE = KeypadLayout::KEY_DIVIDE;
  static constexpr eSelectableObjectsType OBJ_SUBTRACT =
      KeypadLayout::KEY_SUBTRACT;
  static constexpr eSelectableObjectsType OBJ_ADD = KeypadLayout::KEY_ADD;
  static constexpr eSelectableObjectsType OBJ_FACTORIAL =
      KeypadLayout::KEY_FACTORIAL;
  static constexpr eSelectableObjectsType OBJ_CLEAR = KeypadLayout::KEY_CLEAR;
  static constexpr eSelectableObjectsType OBJ_VANTOR =
      KeypadLayout::KEY_MAKER_STRIP;
  static constexpr eSelectableObjectsType OBJ_NUMORA_LOGO =
      KeypadLayout::KEY_LOGO;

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
  static const std::array<FocusObjectMappingType, KeypadLayout::kNumKeys>
      FocusMapping;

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
