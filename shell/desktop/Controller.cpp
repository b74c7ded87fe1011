/*
 * Turns SDL's controller events and stick positions into button presses on the remote and a
 * position for the pointer. Buttons act straight from their events, while the stick and d-pad are
 * polled in Frame, where Push merges the open controllers into one deflection and the glide moves
 * by it. Both paths rest on pads, which Add and Remove keep at one open handle per controller.
 */
#include "Controller.h"

#include <cmath>

#include "DesktopKeys.h"

namespace desktop {

// SDL reports the controllers already plugged in as added events too.
bool Controller::Start() {
  return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

bool Controller::HandleEvent(const SDL_Event& event, platform::Face& face) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Add(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Remove(event.cdevice.which, face);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      u32 button = DesktopKeys::ButtonOfControllerButton(event.cbutton.button);
      if (button == 0) return true;
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        face.State().Remote(0).Press(button);
      } else {
        face.State().Remote(0).Release(button);
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: return true;  // read once a frame instead
    default: return false;
  }
}

// An added event carries a device index, which can shift as devices come and go, but a removed
// event carries the instance id. The index is turned into an id first, so that a controller
// already open is recognised.
void Controller::Add(int deviceIndex) {
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* pad : pads) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id)
      return;
  }
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (pad) pads.push_back(pad);
}

// A button held on a controller that went away must not stay held.
void Controller::Remove(SDL_JoystickID id, platform::Face& face) {
  for (size_t i = 0; i < pads.size(); ++i) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads[i])) != id)
      continue;
    SDL_GameControllerClose(pads[i]);
    pads.erase(pads.begin() + static_cast<long>(i));
    // Which buttons the lost controller held is not recorded, so every button in the table is
    // released.
    for (size_t b = 0; b < DesktopKeys::kNumControllerButtons; ++b) {
      face.State().Remote(0).Release(
          DesktopKeys::kControllerButtons[b].remoteButton);
    }
    return;
  }
}

// The strongest push of any controller, axis by axis; the d-pad pushes fully.
void Controller::Push(float& dx, float& dy) const {
  dx = dy = 0.0f;
  for (SDL_GameController* pad : pads) {
    float px = PointerGlide::StickPush(
        SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
    float py = PointerGlide::StickPush(
        SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    // Opposite directions cancel, and the d-pad adds to the stick: 0.5 and right make 1.5, which
    // the clamp below cuts to 1.
    px += SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) -
          SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    py += SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) -
          SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    px = std::fmax(-1.0f, std::fmin(1.0f, px));
    py = std::fmax(-1.0f, std::fmin(1.0f, py));
    // Compared by size with the sign kept: 0.4 and -0.9 give -0.9.
    if (std::fabs(px) > std::fabs(dx)) dx = px;
    if (std::fabs(py) > std::fabs(dy)) dy = py;
  }
}

bool Controller::Frame(const platform::Face& face, platform::TapPoint& point) {
  float dx = 0.0f;
  float dy = 0.0f;
  Push(dx, dy);
  // Must be read before Step, which counts the push. Placing only on the first frame keeps the
  // glide's fractions of a pixel during a push; a frame without one resets the count, so the next
  // push starts from the pointer again.
  bool starting = !glide.Pushed();
  if (starting && (dx != 0.0f || dy != 0.0f)) {
    if (face.State().PointerOn()) {
      glide.Place(static_cast<int>(face.State().PointerX()),
                  static_cast<int>(face.State().PointerY()));
    } else {
      glide.Place(platform::Face::kWidth / 2, platform::Face::kHeight / 2);
    }
  }
  if (!glide.Step(dx, dy)) return false;
  point = {glide.X(), glide.Y()};
  return true;
}

}  // namespace desktop
