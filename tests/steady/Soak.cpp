// A long headless run of the real program on random input: pointer moves
// (mostly onto keys, so numbers, spirals and bugs come up), taps and held
// buttons of the remote and the GameCube pad, the pointer leaving and the
// remote going away, every frame from one seeded generator, so a failure
// replays with the same seed. Every 10 000 frames it reads the heap bytes
// in use; after the first 20 000 (pictures, textures and buffers made) they
// may move by at most kAllowedDrift. The run ends through exit(), so that
// AddressSanitizer's leak check runs too.
//
// Usage: numora_soak [FRAMES [SEED]]  (default 200 000 frames, seed 1)

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "NumoraMain.h"
#include "HeadlessConsole.h"
#include "KeypadLayout.h"

#if defined(__SANITIZE_ADDRESS__)
#define NUMORA_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUMORA_SOAK_ASAN 1
#endif
#endif
#ifdef NUMORA_SOAK_ASAN
// The sanitizer's own count (GCC installs no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr long kSampleEvery = 10000;
constexpr long kSettled = 20000;
// A spiral's 180 specks (some 20 kB) and a crawling bug, live or not at a
// sample, and room to spare; memory kept behind by every spiral or every
// bug (the run has a few spirals and hundreds of bugs) exceeds it.
constexpr size_t kAllowedDrift = 64 * 1024;

size_t HeapInUse() {
#ifdef NUMORA_SOAK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// HOME and the pad's Z end the program; everything else may come.
const u32 kRemoteButtons[] = {
    WPAD_BUTTON_A,    WPAD_BUTTON_B,     WPAD_BUTTON_1,  WPAD_BUTTON_2,
    WPAD_BUTTON_PLUS, WPAD_BUTTON_MINUS, WPAD_BUTTON_UP, WPAD_BUTTON_DOWN,
    WPAD_BUTTON_LEFT, WPAD_BUTTON_RIGHT};
const u16 kPadButtons[] = {PAD_BUTTON_A, PAD_BUTTON_B, PAD_BUTTON_X,
                           PAD_BUTTON_Y, PAD_BUTTON_START};

class Soak {
 public:
  Soak(long frames, unsigned seed) : frames(frames), seed(seed), random(seed) {}

  void Frame(long frame, const std::vector<platform::DrawRecord>& draws) {
    Watch(draws);
    if (frame % kSampleEvery == 0 && frame >= kSettled) Sample(frame);
    if (frame >= frames) Finish();
    Input();
  }

 private:
  template <typename T, size_t N>
  T Pick(const T (&from)[N]) {
    return from[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
  }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
  int Between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  }

  // Counts the spirals and bugs that came up: a soak that never saw them
  // proves little about them.
  void Watch(const std::vector<platform::DrawRecord>& draws) {
    bool speck = false;
    bool bug = false;
    for (const platform::DrawRecord& draw : draws) {
      speck = speck || draw.image == "BlackSpeck";
      bug = bug || draw.image == "SmallBug";
    }
    spirals += speck && !specksShown;
    bugs += bug && !bugShown;
    specksShown = speck;
    bugShown = bug;
  }

  void Input() {
    using namespace platform::headless;
    if (Chance(0.002)) SetRemoteConnected(false);
    if (Chance(0.01)) SetRemoteConnected(true);
    if (Chance(0.005)) {
      SetPointerOff();
    } else if (Chance(0.1)) {
      const KeypadLayout::Key& key = Pick(KeypadLayout::kKeys);
      x = Between(key.xMin, key.xMax);
      y = Between(key.yMin, key.yMax);
      SetPointer(static_cast<f32>(x), static_cast<f32>(y));
    } else if (Chance(0.3)) {
      x = std::clamp(x + Between(-30, 30), -40, 680);
      y = std::clamp(y + Between(-30, 30), -40, 520);
      SetPointer(static_cast<f32>(x), static_cast<f32>(y));
    }
    if (Chance(0.08)) TapRemote(WPAD_BUTTON_A);
    if (Chance(0.01)) PressRemote(Pick(kRemoteButtons));
    if (Chance(0.02)) ReleaseRemote(Pick(kRemoteButtons));
    if (Chance(0.01)) TapRemote(Pick(kRemoteButtons));
    if (Chance(0.005)) PressPad(Pick(kPadButtons));
    if (Chance(0.01)) ReleasePad(Pick(kPadButtons));
    if (Chance(0.005)) TapPad(Pick(kPadButtons));
  }

  void Sample(long frame) {
    size_t bytes = HeapInUse();
    lowest = std::min(lowest, bytes);
    highest = std::max(highest, bytes);
    std::printf("soak: frame %ld: %zu heap bytes in use\n", frame, bytes);
    std::fflush(stdout);
  }

  [[noreturn]] void Finish() {
    size_t drift = highest - lowest;
    std::printf(
        "soak: %ld frames, seed %u: %d spirals, %d bug crawls; heap between %zu and "
        "%zu bytes (drift %zu)\n",
        frames, seed, spirals, bugs, lowest, highest, drift);
    if (spirals == 0 || bugs == 0) {
      std::fprintf(stderr, "soak: the input brought up no spiral or no bug\n");
      std::fflush(nullptr);
      std::exit(1);
    }
    if (drift > kAllowedDrift) {
      std::fprintf(stderr, "soak: the heap moved by %zu bytes, more than %zu\n",
                   drift, kAllowedDrift);
      std::fflush(nullptr);
      std::exit(1);
    }
    std::fflush(nullptr);
    std::exit(0);
  }

  long frames;
  unsigned seed;
  std::mt19937 random;
  int x = 320;
  int y = 240;
  size_t lowest = static_cast<size_t>(-1);
  size_t highest = 0;
  int spirals = 0;
  int bugs = 0;
  bool specksShown = false;
  bool bugShown = false;
};

}  // namespace

// The console with its defaults but for the played audio, which it would
// keep, growing by design, for PlayedAudio.
void platform::ChooseDefaultFace() {
  platform::HeadlessOptions options;
  options.keepPlayedAudio = false;
  UseHeadlessFace(options);
}

int main(int argc, char** argv) {
  long frames = argc > 1 ? std::atol(argv[1]) : 200000;
  unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1;
  static Soak soak(frames, seed);
  platform::CurrentFace();
  platform::headless::SetFrameObserver(
      [](long frame, const std::vector<platform::DrawRecord>& draws) {
        soak.Frame(frame, draws);
      });
  NumoraMain();
  std::fputs("soak: the program ended before the last frame\n", stderr);
  return 1;
}
