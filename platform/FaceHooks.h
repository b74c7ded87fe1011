// What a shell adds to a face that reads SDL's events (the desktop window,
// the browser page): it sees every event first and may take it, is called
// once a frame before the pointer is taken in, and sees the draws of every
// frame shown. Each is called on the main thread from the face's retrace or
// present. It deliberately says nothing of what the shell does with them.
#pragma once

#include <SDL.h>

#include <vector>

#include "ConsoleState.h"

namespace platform {

class FaceHooks {
 public:
  virtual ~FaceHooks() = default;
  // True when the shell took the event and the face must ignore it.
  virtual bool OnEvent(const SDL_Event& event) = 0;
  // Once a frame, after the events, before the pointer is taken in.
  virtual void OnFrame() {}
  // The draws of the frame just shown, when it had any.
  virtual void OnShown(const std::vector<DrawRecord>& draws) {
    static_cast<void>(draws);
  }
};

}  // namespace platform
