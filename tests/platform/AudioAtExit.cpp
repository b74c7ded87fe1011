// A program that plays through the window face's sound output and ends by
// returning from main, as the program does on HOME. Its own exit handler,
// registered after its mutex was made and before the sound was set up, runs
// after the face's handlers and before the mutex table is destroyed: by
// then no completion may run any more, or one could lock a table that is
// being destroyed. Exits 1 when completions go on there.
//
// Needs SDL_AUDIODRIVER set to a driver that plays without a sound card.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Console.h"
#include "Face.h"
#include "WindowFace.h"

namespace {

mutex_t programLock = LWP_MUTEX_NULL;
std::atomic<int> completions{0};
alignas(32) u32 block[512];

void Complete() {
  LWP_MutexLock(programLock);
  ++completions;
  AUDIO_StopDMA();
  AUDIO_InitDMA(block, sizeof block);
  AUDIO_StartDMA();
  LWP_MutexUnlock(programLock);
}

void ExpectNoMoreCompletions() {
  int before = completions;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int after = completions;
  if (after != before) {
    std::fprintf(stderr,
                 "audio at exit: %d completions while the exit handlers ran\n",
                 after - before);
    std::fflush(stderr);
    _exit(1);
  }
  std::puts("audio at exit: no completion once the exit handlers ran");
}

}  // namespace

int main() {
  platform::InstallFace(new platform::WindowFace("audio at exit"));
  LWP_MutexInit(&programLock, true);
  std::atexit(ExpectNoMoreCompletions);
  LWP_MutexLock(programLock);
  AUDIO_Init(nullptr);
  AUDIO_RegisterDMACallback(Complete);
  AUDIO_InitDMA(block, sizeof block);
  AUDIO_StartDMA();
  LWP_MutexUnlock(programLock);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (completions < 5 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (completions < 5) {
    std::fprintf(stderr, "audio at exit: the sound never played\n");
    return 1;
  }
  return 0;
}
