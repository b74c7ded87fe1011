#include "SdlInput.h"

#include <cstdlib>

namespace platform {

SdlInput::SdlInput(ConsoleState& inputConsole, Rules inputRules)
    : console(inputConsole), rules(inputRules), keyboard(inputConsole) {}

int SdlInput::TakeEvents(bool pump) {
  SDL_Event event;
  int taken = 0;
  if (pump) {
    for (; SDL_PollEvent(&event); ++taken) HandleEvent(event);
  } else {
    for (; SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT,
                          SDL_LASTEVENT) > 0;
         ++taken) {
      HandleEvent(event);
    }
  }
  if (hooks) hooks->OnFrame();
  EnterTypedKey();
  return taken;
}

// The close button ends the program whatever else is queued with it and
// whoever else looks at events: the window's own close event is enough,
// without waiting for the quit event SDL makes of it.
void SdlInput::HandleEvent(const SDL_Event& event) {
  if (rules.closeEnds && (event.type == SDL_QUIT ||
                          (event.type == SDL_WINDOWEVENT &&
                           event.window.event == SDL_WINDOWEVENT_CLOSE))) {
    std::exit(0);
  }
  keyboard.NoteEvent(event);
  if (hooks && hooks->OnEvent(event)) return;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // A click right after a typed key means the key under the mouse,
      // also when the mouse did not move.
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        ++clicks;
        if (rules.clickLeads) MouseLeads();
      }
      // A finger's tap comes as the left button too.
      if (event.button.button == SDL_BUTTON_LEFT) {
        if (event.type == SDL_MOUSEBUTTONDOWN) {
          console.Remote(0).Press(WPAD_BUTTON_A);
        } else {
          console.Remote(0).Release(WPAD_BUTTON_A);
        }
      }
      break;
    case SDL_MOUSEMOTION: MouseLeads(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: keyboard.HandleKey(event.key); break;
    case SDL_TEXTINPUT: keyboard.HandleText(event.text.text); break;
    case SDL_WINDOWEVENT:
      // A button let go in another window must not stay held here.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        console.Remote(0).Release(~0u);
      }
      break;
    default: break;
  }
}

void SdlInput::MouseLeads() {
  typedLeads = false;
  pointerHeld = false;
}

// One typed key per scan: the pointer on its point and a tap of A reach
// the program together, as a click would, and two quick 5s stay two presses.
void SdlInput::EnterTypedKey() {
  if (!console.TakeTypedTap(typedPointer)) return;
  typedLeads = true;
  typedScansLeft = rules.typedPointerFrames;
  console.Remote(0).Tap(WPAD_BUTTON_A);
}

void SdlInput::HoldPointer(TapPoint point) {
  heldPointer = point;
  pointerHeld = true;
}

void SdlInput::UpdatePointer(bool mouseInside, TapPoint mouse,
                             const TapPoint* kept) {
  if (typedLeads) {
    if (rules.typedPointerFrames != kUntilMouseLeads && --typedScansLeft <= 0)
      typedLeads = false;
    console.SetPointer(true, static_cast<f32>(typedPointer.x),
                       static_cast<f32>(typedPointer.y));
  } else if (kept) {
    console.SetPointer(true, static_cast<f32>(kept->x),
                       static_cast<f32>(kept->y));
  } else if (pointerHeld) {
    console.SetPointer(true, static_cast<f32>(heldPointer.x),
                       static_cast<f32>(heldPointer.y));
  } else if (mouseInside) {
    console.SetPointer(true, static_cast<f32>(mouse.x),
                       static_cast<f32>(mouse.y));
  } else {
    console.SetPointer(false, 0, 0);
  }
}

void SdlInput::Shown(const std::vector<DrawRecord>& draws) {
  if (hooks && !draws.empty()) hooks->OnShown(draws);
}

}  // namespace platform
