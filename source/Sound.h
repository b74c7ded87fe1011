// The calculator's own sound mixer: the in-house mixer with the program's
// list of sounds.
//
// The world holds one and sets it up at start; after that it runs by itself
// from the audio output. Nothing in the program loads or plays a sound, so it
// plays silence. It deliberately adds no state and no behaviour of its own
// beyond naming the sounds.
#pragma once

#include "KelSound.h"

class CalcSound : public KelSound {
 public:
  enum eSounds { SND_CLICK = 0 };

  CalcSound() : KelSound() {}

  using KelSound::PlaySound;
  // Plays one of the program's sounds: 0, or -1 when it is not loaded.
  int PlaySound(eSounds eSound);
};
