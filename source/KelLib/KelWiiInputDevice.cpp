/*
 * Turns numbered actions into button tests against the Wii Remote and GameCube pad services, and
 * reads the remote's infrared pointer. DefineAction stores an action's bindings down one column of
 * ActionMaps; ActionDown and ActionHeld both go through QueryAction, which takes the current set's
 * binding and compares it with the mask from ReadMask. Initialize has to run first, because the
 * constructor sets no fields, and queries answer from the latest ScanInputDevice.
 */
#include "KelWiiInputDevice.h"

typedef KelWiiInputDevice Kwid;

const Kwid::SingleAction saSplashScreenAction[Kwid::NUM_ACTION_SETS] = {
    {Kwid::CTRL_WII_REMOTE, WPAD_BUTTON_A},
    {Kwid::CTRL_WII_REMOTE, WPAD_BUTTON_A},
    {Kwid::CTRL_WII_REMOTE, WPAD_BUTTON_2},
    {Kwid::CTRL_GAMECUBE, PAD_BUTTON_A},
};

const Kwid::SingleAction saPressAction[Kwid::NUM_ACTION_SETS] = {
    {Kwid::CTRL_WII_REMOTE, WPAD_BUTTON_A},
    {Kwid::CTRL_WII_REMOTE, WPAD_BUTTON_A},
    {Kwid::CTRL_WII_REMOTE, WPAD_BUTTON_2},
    {Kwid::CTRL_GAMECUBE, PAD_BUTTON_A},
};

const Kwid::SingleAction saHomeAction[Kwid::NUM_ACTION_SETS] = {
    {Kwid::CTRL_WII_REMOTE, WPAD_BUTTON_HOME},
    {Kwid::CTRL_WII_REMOTE, WPAD_BUTTON_HOME},
    {Kwid::CTRL_WII_REMOTE, WPAD_BUTTON_HOME},
    {Kwid::CTRL_GAMECUBE, PAD_TRIGGER_Z},
};

void KelWiiInputDevice::Initialize(int nWidth, int nHeight) {
  nCurActionSet = 0;
  nNumActions = 0;
  for (int s = 0; s < NUM_ACTION_SETS; ++s) {
    for (int a = 0; a < MAX_ACTIONS; ++a) {
      // CTRL_NONE keeps an empty slot quiet: its zero ButtonAction alone would match any mask in
      // QueryAction.
      ActionMaps[s][a].eController = CTRL_NONE;
      ActionMaps[s][a].ButtonAction = 0;
    }
  }
  WPAD_Init();
  // Wii_Cursor depends on the infrared part of this format; a buttons-only format carries no
  // pointer data.
  WPAD_SetDataFormat(WPAD_CHAN_ALL, WPAD_FMT_BTNS_ACC_IR);
  WPAD_SetVRes(WPAD_CHAN_ALL, static_cast<u32>(nWidth),
               static_cast<u32>(nHeight));
  PAD_Init();
}

int KelWiiInputDevice::DefineAction(const SingleAction* da) {
  // With 19 actions defined the next gets number 19; with 20 the table is full and nothing is
  // written.
  if (nNumActions > MAX_ACTIONS - 1) {
    return -1;
  }
  for (int s = 0; s < NUM_ACTION_SETS; ++s) {
    ActionMaps[s][nNumActions] = da[s];
  }
  return nNumActions++;
}

void KelWiiInputDevice::ScanInputDevice() {
  PAD_ScanPads();
  WPAD_ReadPending(WPAD_CHAN_ALL, nullptr);
}

int KelWiiInputDevice::ActionDown(int nPadChan, int nActionNum) {
  return QueryAction(nPadChan, nActionNum, false);
}

int KelWiiInputDevice::ActionHeld(int nPadChan, int nActionNum) {
  return QueryAction(nPadChan, nActionNum, true);
}

int KelWiiInputDevice::QueryAction(int nPadChan, int nActionNum,
                                   bool bHeld) const {
  // The bound is the table's size, not nNumActions: an undefined number below 20 reaches a
  // CTRL_NONE slot and gives 0 too.
  if (nActionNum < 0 || nActionNum >= MAX_ACTIONS) {
    return 0;
  }
  const SingleAction& binding = ActionMaps[nCurActionSet][nActionNum];
  switch (binding.eController) {
    case CTRL_WII_REMOTE:
    case CTRL_EXT_NUNCHUK:
    case CTRL_EXT_CLASSIC:
    case CTRL_GAMECUBE: break;
    default:
      // Unbound entries and controllers nobody reads must not touch a pad.
      return 0;
  }
  u32 nMask = ReadMask(binding.eController, nPadChan, bHeld);
  // For a two-button binding of 0x0C, a mask of 0x08 gives 0 and 0x1C gives 1, so extra buttons do
  // not matter.
  return (nMask & binding.ButtonAction) == binding.ButtonAction ? 1 : 0;
}

u32 KelWiiInputDevice::ReadMask(eControllerTypes eController, int nPadChan,
                                bool bHeld) {
  if (eController == CTRL_GAMECUBE) {
    return bHeld ? PAD_ButtonsHeld(nPadChan) : PAD_ButtonsDown(nPadChan);
  }
  // The nunchuk and classic controller report through their remote.
  return bHeld ? WPAD_ButtonsHeld(nPadChan) : WPAD_ButtonsDown(nPadChan);
}

bool KelWiiInputDevice::Wii_Cursor(int nPad, int& x, int& y, int& z,
                                   int& angle) {
  u32 type = 0;
  if (WPAD_Probe(nPad, &type) != WPAD_ERR_NONE) {
    return false;
  }
  const WPADData* data = WPAD_Data(nPad);
  if (data == nullptr || data->ir.valid == 0) {
    return false;
  }
  // Conversion to int truncates toward zero, as the pointer may sit left
  // of or above the screen.
  x = static_cast<int>(data->ir.x);
  y = static_cast<int>(data->ir.y);
  z = static_cast<int>(data->ir.z);
  angle = static_cast<int>(data->ir.angle);
  return true;
}
