// The remote's input from SDL's events, for every face that has a mouse and
// a keyboard (the desktop window, the browser page): the left button or a
// finger is A, typed keys are entered one a scan as the pointer on their
// point and a tap of A (through SdlKeyboard and the shell's typed-key map),
// a button let go outside the face is let go here, and the pointer follows
// whoever leads: a typed key, then a point the shell holds, then the mouse.
// The shell's hooks see each event first.
//
// The faces differ only in the rules they give: whether closing ends the
// program, how long a typed key holds the pointer, whether a click hands the
// pointer back to the mouse. Where the mouse is in drawing-space pixels is
// the face's to say (its window maps it), and so is the system cursor.
#pragma once

#include <SDL.h>

#include <vector>

#include "ConsoleState.h"
#include "FaceHooks.h"
#include "SdlKeyboard.h"

namespace platform {

class SdlInput {
 public:
  // A typed key holds the pointer until the mouse moves.
  static constexpr int kUntilMouseLeads = -1;

  struct Rules {
    bool closeEnds;          // SDL_QUIT and the close button end the run
    int typedPointerFrames;  // scans a typed key holds the pointer
    bool clickLeads;         // a click means the key under the mouse
  };

  SdlInput(ConsoleState& console, Rules rules);

  // Called by the shell once, before the program starts; hooks must
  // outlive the input.
  void SetHooks(FaceHooks* newHooks) { hooks = newHooks; }

  // Once a retrace: every queued event, the shell's frame, and one typed
  // key; how many events were taken. With pump false SDL is not asked to
  // fetch new events from the system, and only what it queued already is
  // taken, for a face that knows nothing new came.
  int TakeEvents(bool pump = true);

  // The pointer is at point from this scan on, until the mouse moves (a
  // typed key's scans go first).
  void HoldPointer(TapPoint point);

  // Sets the face's pointer for this scan; mouse is where the mouse is over
  // the drawing space, when mouseInside. kept, when not null, is a point the
  // face itself keeps the hand on (after a typed key's scans, before
  // anything else).
  void UpdatePointer(bool mouseInside, TapPoint mouse,
                     const TapPoint* kept = nullptr);

  // Presses of a mouse button so far, for a face that drops what it keeps
  // at a click.
  long Clicks() const { return clicks; }

  // The draws of the frame just shown, for the shell.
  void Shown(const std::vector<DrawRecord>& draws);

 private:
  void HandleEvent(const SDL_Event& event);
  void MouseLeads();
  void EnterTypedKey();

  ConsoleState& console;
  Rules rules;
  SdlKeyboard keyboard;
  FaceHooks* hooks = nullptr;
  TapPoint typedPointer{0, 0};
  bool typedLeads = false;
  int typedScansLeft = 0;  // while typedLeads, with a limit
  TapPoint heldPointer{0, 0};
  bool pointerHeld = false;
  long clicks = 0;
};

}  // namespace platform
