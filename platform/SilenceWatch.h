// Tells when the sound device may be let go and where a sound starts, from
// the frames the audio DMA hands out: a frame of two zero samples is
// silence, any other frame is sound.
//
// The device is let go after a second in a row of silence, not at the
// first silent frame: bringing it back delays the sound that wakes it by
// the time the device takes to open, and a second keeps it through the
// gaps between the sounds of one burst, while a calculator left alone
// leaves the sound card alone a second later (the sound server's own idle
// time, five seconds in PulseAudio and PipeWire, then suspends the card).
// That second is decided here and nowhere else. It deliberately opens,
// closes and times nothing: it counts the frames it is shown.
#pragma once

#include <cstddef>

#include "Console.h"

namespace platform {

class SilenceWatch {
 public:
  static constexpr size_t kLetGoFrames = 48000;  // a second at 48 kHz

  explicit SilenceWatch(size_t letGoFrames = kLetGoFrames);

  // The device was given from[0..count): true once the last letGoFrames
  // frames it was given since Restart were all silence.
  bool Heard(const u32* from, size_t count);
  // The device is back and was given nothing yet.
  void Restart() { silentFrames = 0; }

  // The first frame of from[0..count) that is sound; count when none is.
  static size_t FirstSound(const u32* from, size_t count);

 private:
  size_t letGoFrames;
  size_t silentFrames = 0;  // at the end of what was given, in a row
};

}  // namespace platform
