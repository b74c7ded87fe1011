// The mixer's WAV loader on any bytes: ConvertWave and LoadSoundWav agree
// on what they accept, an accepted file converts to no more than its bytes
// allow (twice them, mono made stereo), and the loaded sample plays and
// stops. Reads stay within the bytes given (AddressSanitizer).

#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzCheck.h"
#include "KelSound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static KelSound mixer;  // never initialised: no DMA, no mutex
  // A copy of exactly size bytes, so that any read beyond them is caught.
  std::vector<unsigned char> bytes(data, data + size);
  unsigned char* wav = bytes.empty() ? nullptr : bytes.data();
  if (!wav) return 0;
  u32 available = static_cast<u32>(size);
  int converted = mixer.ConvertWave(wav, available);
  bool loaded = mixer.LoadSoundWav(0, wav, available);
  fuzz::Require(loaded == (converted >= 0),
                "ConvertWave and LoadSoundWav agree");
  if (loaded) {
    fuzz::Require(
        static_cast<size_t>(converted) <= 2 * size,
        "a converted sample is at most twice the file (mono to stereo)");
    fuzz::Require(mixer.PlaySound(0) == 0, "a loaded sample plays");
    mixer.StopSound(0);
    fuzz::Require(mixer.PlayListSize() == 0,
                  "a stopped sample is off the play list");
  }
  return 0;
}
