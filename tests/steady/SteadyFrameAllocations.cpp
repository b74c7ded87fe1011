// Counts the heap allocations of the real program, run headless, in the
// frames that should need none: 1 000 keypad frames with the pointer moving
// from key to key and a key tapped every ten frames (after 400 frames of
// the same to settle), and 300 frames of a running spiral after its first.
// Prints both counts and exits 1 unless both are 0.
//
// Counted is every call of malloc, calloc, realloc and the aligned
// allocators of this process, from any library: this program replaces
// glibc's entry points and passes each call on to glibc's own allocator,
// and operator new allocates through malloc. Frees are not counted. Not for
// sanitizer builds, whose allocators replace the same functions.

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "NumoraMain.h"
#include "HeadlessConsole.h"
#include "KeypadDriver.h"

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* old, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void Count() {
  if (counting.load(std::memory_order_relaxed)) {
    allocations.fetch_add(1, std::memory_order_relaxed);
  }
}

}  // namespace

extern "C" {
void* malloc(size_t size) {
  Count();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* old, size_t size) {
  Count();
  return __libc_realloc(old, size);
}
void* memalign(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  Count();
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void free(void* p) { __libc_free(p); }
}

namespace {

using Point = KeypadDriver::Point;
const Point k1{162, 300}, k3{362, 300}, k5{262, 240}, k6{362, 240},
    k7{162, 180}, k9{362, 180}, kPoint{262, 360}, kTimes{462, 240},
    kEquals{562, 360}, kClear{311, 118};

constexpr long kSettleFrames = 400;
constexpr long kKeypadFrames = 1000;
constexpr long kSpiralFrames = 300;

class Watch {
 public:
  Watch() {
    // Odd digits, the point and clear: the display never reads 42, so no
    // spiral starts, and the pointer stays off the logo and the Vantor strip.
    std::vector<Point> keys;
    const Point cycle[] = {k1, k3, k5, kPoint, k7, k9, kClear};
    while (static_cast<long>(keys.size()) * 10 <
           kSettleFrames + kKeypadFrames) {
      for (const Point& key : cycle) keys.push_back(key);
    }
    driver.Type(keys, 1);
    keypadEnd = 1 + kSettleFrames + kKeypadFrames;
  }

  void Frame(long frame, const std::vector<platform::DrawRecord>& draws) {
    driver.Read(draws);
    if (frame == 0) platform::headless::TapRemote(WPAD_BUTTON_A);  // the splash
    if (frame >= 1 && frame < keypadEnd) Keypad(frame);
    if (frame == keypadEnd) {
      keypadAllocations = Stop();
      driver.Type({kClear, k6, kTimes, k7, kEquals}, frame);
    }
    if (frame > keypadEnd) Spiral(frame);
    driver.Step(frame);
  }

 private:
  void Keypad(long frame) {
    if (frame == kSettleFrames) Start();
    if (frame > kSettleFrames && driver.Display() != lastDisplay) {
      ++displayChanges;
      lastDisplay = driver.Display();
    }
    if (driver.Specks() > 0) Fail("a spiral started on the keypad");
  }

  void Spiral(long frame) {
    if (spiralStart == 0 && driver.Specks() > 0) {
      spiralStart = frame;
      Start();
      return;
    }
    if (spiralStart == 0) {
      if (frame > keypadEnd + 100) Fail("6 x 7 = started no spiral");
      return;
    }
    if (driver.Specks() == 0) Fail("the spiral ended early");
    if (frame < spiralStart + kSpiralFrames) return;
    long spiralAllocations = Stop();
    std::printf(
        "steady frames: %ld allocations in %ld keypad frames (%d display changes), "
        "%ld in %ld spiral frames\n",
        keypadAllocations, kKeypadFrames, displayChanges, spiralAllocations,
        kSpiralFrames);
    std::fflush(stdout);
    if (displayChanges < 50) Fail("the keys did not change the display");
    _exit(keypadAllocations == 0 && spiralAllocations == 0 ? 0 : 1);
  }

  static void Start() {
    allocations = 0;
    counting = true;
  }
  static long Stop() {
    counting = false;
    return allocations;
  }
  [[noreturn]] static void Fail(const char* what) {
    std::fprintf(stderr, "steady frames: %s\n", what);
    _exit(1);
  }

  KeypadDriver driver;
  long keypadEnd = 0;
  long keypadAllocations = 0;
  long spiralStart = 0;
  int displayChanges = 0;
  std::string lastDisplay = std::string(64, ' ');
};

}  // namespace

// The console with its defaults but for the played audio, which it would
// keep, growing by design, for PlayedAudio.
void platform::ChooseDefaultFace() {
  platform::HeadlessOptions options;
  options.keepPlayedAudio = false;
  UseHeadlessFace(options);
}

// Replaced allocators that are not the ones called (a static link, say)
// would count nothing and pass any program.
void ExpectTheCountToSeeAllocations() {
  counting = true;
  allocations = 0;
  void* block = std::malloc(24);
  int* number = new int(7);
  long seen = allocations;
  counting = false;
  delete number;
  std::free(block);
  if (seen != 2) {
    std::fprintf(stderr, "steady frames: the count saw %ld of 2 allocations\n",
                 seen);
    std::exit(1);
  }
}

int main() {
  ExpectTheCountToSeeAllocations();
  static Watch watch;
  platform::CurrentFace();
  platform::headless::SetFrameObserver(
      [](long frame, const std::vector<platform::DrawRecord>& draws) {
        watch.Frame(frame, draws);
      });
  NumoraMain();
  std::fputs("steady frames: the program ended before the checks\n", stderr);
  return 1;
}
