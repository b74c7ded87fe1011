// Scope guard over one of the console's mutexes, and the way such a mutex is
// made.
//
// Holding the guard holds the mutex; leaving the scope releases it. A handle
// of LWP_MUTEX_NULL (no mutex made yet) guards nothing, so code that runs
// both before and after its owner's set-up needs no special case. It
// deliberately offers no try-lock, no timeout and no unlocking before the
// end of the scope.
#pragma once

#include "Console.h"

class KelCriticalSection {
 public:
  // Makes a recursive mutex into *pMutex.
  static void Initialize(u32* pMutex);

  // Waits until the mutex is held, unless it is LWP_MUTEX_NULL.
  explicit KelCriticalSection(u32 aMutex);
  ~KelCriticalSection();

  KelCriticalSection(const KelCriticalSection&) = delete;
  KelCriticalSection& operator=(const KelCriticalSection&) = delete;

 private:
  u32 aHeldMutex;
};
