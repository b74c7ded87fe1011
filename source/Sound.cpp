/*
 * Passes a named sound to the mixer as its sample number.
 */
#include "Sound.h"

int CalcSound::PlaySound(eSounds eSound) {
  return KelSound::PlaySound(static_cast<int>(eSound));
}
