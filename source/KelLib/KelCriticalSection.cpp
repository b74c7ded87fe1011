#include "KelCriticalSection.h"

void KelCriticalSection::Initialize(u32* pMutex) {
  LWP_MutexInit(pMutex, true);
}

KelCriticalSection::KelCriticalSection(u32 aMutex) : aHeldMutex(aMutex) {
  if (aHeldMutex == LWP_MUTEX_NULL) {
    return;
  }
  // The console's lock can give up early; only 0 means we hold it.
  while (LWP_MutexLock(aHeldMutex) != 0) {
  }
}

KelCriticalSection::~KelCriticalSection() {
  if (aHeldMutex != LWP_MUTEX_NULL) {
    LWP_MutexUnlock(aHeldMutex);
  }
}
