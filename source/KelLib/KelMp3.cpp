/*
 * The constructor records the newest player in a file-local pointer and marks its handles unset;
 * Initialize reports -1, and the remaining operations have empty bodies.
 */
#include "KelMp3.h"

// The player the decoder thread would report to.
static KelMp3* pThis = nullptr;

KelMp3::KelMp3()
    : ThreadHandle(NO_HANDLE),
      ThreadQueue(NO_HANDLE),
      nCurPlayingIndex(-1),
      pSound(nullptr),
      MsgBuffer{nullptr, 0, 0} {
  pThis = this;
}

int KelMp3::Initialize(KelSound*, int, unsigned char*, int) { return -1; }

void KelMp3::Uninitialize() {}

void KelMp3::ThreadRun() {}

void KelMp3::ThreadSleep() {}

void KelMp3::AddToPlayBuffer(unsigned int*, int) {}
