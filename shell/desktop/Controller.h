// Game controllers in the window, through SDL's game controller API: the
// left stick and the d-pad move the hand (PointerGlide), the buttons of
// DesktopKeys' table hold the remote's buttons (A is A, Start and Guide are
// HOME). Controllers may come and go while the program runs; any of them
// drives the hand.
//
// Called by the desktop shell: Start once after the window opened,
// HandleEvent for every event, Frame once a frame. It deliberately moves
// nothing itself: Frame says where the hand should be, and the shell hands
// that to the window.
#pragma once

#include <SDL.h>

#include <vector>

#include "Face.h"
#include "PointerGlide.h"

namespace desktop {

class Controller {
 public:
  // False (SDL's reason in SDL_GetError) when SDL has no controller support
  // here; the program then runs without controllers.
  bool Start();

  // Takes the controller events (added, removed, buttons); false for every
  // other event. Buttons go to face's remote on channel 0.
  bool HandleEvent(const SDL_Event& event, platform::Face& face);

  // Once a frame: true, with the hand's pixel in point, while a stick or
  // the d-pad is pushed. A push starts from face's pointer where it is on
  // the screen, else from the middle.
  bool Frame(const platform::Face& face, platform::TapPoint& point);

  size_t Open() const { return pads.size(); }

 private:
  void Add(int deviceIndex);
  void Remove(SDL_JoystickID id, platform::Face& face);
  void Push(float& dx, float& dy) const;

  std::vector<SDL_GameController*> pads;
  PointerGlide glide;
};

}  // namespace desktop
