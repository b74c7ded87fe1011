// The buttons of one controller between two scans: what is held now and
// what went down since the previous scan.
//
// Presses and releases arrive at any time (desktop events, script lines);
// a scan takes them in. A button pressed and released again between two
// scans still reads as down and held in that scan, so no tap is lost. It
// deliberately knows nothing of button meanings or of the pointer.
#pragma once

#include "Console.h"

namespace platform {

class ControllerState {
 public:
  // Called whenever input arrives: by the window's event handling, by the
  // headless script and by tests.
  void Press(u32 mask);
  void Release(u32 mask);
  void Tap(u32 mask);
  void ReleaseAll();

  // Takes in what happened since the previous scan. Called by
  // WPAD_ReadPending and PAD_ScanPads, once per frame from the program's
  // controller scan.
  void Scan();

  // What the scan took in; read by WPAD_ButtonsDown/Held, PAD_ButtonsDown/Held.
  u32 Down() const { return down; }
  u32 Held() const { return held; }
  // Whether some button went down since the previous scan.
  bool PressPending() const { return sinceLastScan != 0; }

 private:
  u32 physical = 0;       // held on the controller right now
  u32 sinceLastScan = 0;  // went down since the previous scan
  u32 down = 0;
  u32 held = 0;
};

}  // namespace platform
