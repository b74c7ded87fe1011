// Numbered controller actions and the Wii Remote's infrared pointer.
//
// A user defines each action once, as four bindings (one per action set),
// keeps the number DefineAction hands back, and asks every frame whether the
// action went down or is held on a channel. The device reads the console's
// controller services directly. It deliberately does not switch action sets,
// remember earlier frames, filter the pointer or clamp it to the screen.
#pragma once

#include "Console.h"

class KelWiiInputDevice {
 public:
  enum eControllerTypes {
    CTRL_NONE = 0,
    CTRL_WII_REMOTE = 1,
    CTRL_EXT_NUNCHUK = 2,
    CTRL_EXT_CLASSIC = 3,
    CTRL_GAMECUBE = 4,
    CTRL_GUITAR_HERO_3 = 5,
  };

  // One binding: it fires only when every bit of ButtonAction is set in the
  // mask read from eController.
  struct SingleAction {
    eControllerTypes eController;
    u32 ButtonAction;
  };

  // Kept by design and unused: sets 1 to 3, as the device never switches sets.
  static constexpr int NUM_ACTION_SETS = 4;
  static constexpr int MAX_ACTIONS = 20;

  KelWiiInputDevice() {}
  ~KelWiiInputDevice() {}

  // Once, with the screen size the pointer is to be reported in.
  void Initialize(int nWidth, int nHeight);

  // da points at NUM_ACTION_SETS bindings, set 0 first. Returns the new
  // action number, or -1 once MAX_ACTIONS exist.
  int DefineAction(const SingleAction* da);

  // Once per frame, before any query of that frame.
  void ScanInputDevice();

  // 1 when every button bound to the action went down at the latest scan
  // (is held, for ActionHeld) on nPadChan, else 0.
  int ActionDown(int nPadChan, int nActionNum);
  int ActionHeld(int nPadChan, int nActionNum);

  // The pointer of remote nPad in screen pixels. False, with the outputs
  // untouched, when no remote is ready or it points away from the screen.
  bool Wii_Cursor(int nPad, int& x, int& y, int& z, int& angle);

 private:
  int QueryAction(int nPadChan, int nActionNum, bool bHeld) const;
  static u32 ReadMask(eControllerTypes eController, int nPadChan, bool bHeld);

  s32 nCurActionSet;
  s32 nNumActions;
  SingleAction ActionMaps[NUM_ACTION_SETS][MAX_ACTIONS];
};

// The program's three actions: leave the splash screen, press a key, quit.
extern const KelWiiInputDevice::SingleAction
    saSplashScreenAction[KelWiiInputDevice::NUM_ACTION_SETS];
extern const KelWiiInputDevice::SingleAction
    saPressAction[KelWiiInputDevice::NUM_ACTION_SETS];
extern const KelWiiInputDevice::SingleAction
    saHomeAction[KelWiiInputDevice::NUM_ACTION_SETS];
