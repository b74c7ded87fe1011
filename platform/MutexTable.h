// The console's mutex handles: small numbers standing for desktop mutexes,
// recursive when asked.
//
// Lock blocks until the caller holds the mutex (the console's callers retry
// until it returns 0 anyway). A handle is never reused, so a stale one is
// refused instead of locking someone else's mutex. It deliberately offers no
// timed or try-locks: the program needs none.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "Console.h"

namespace platform {

class MutexTable {
 public:
  static MutexTable& Instance();

  // The console's LWP_Mutex operations, called through them by the mixer's
  // critical sections on the main thread and in the audio completion.
  s32 Create(mutex_t* handle, bool recursive);
  s32 Lock(mutex_t handle);
  s32 Unlock(mutex_t handle);
  s32 Destroy(mutex_t handle);

 private:
  struct Entry {
    bool recursive;
    std::recursive_mutex recursiveMutex;
    std::mutex plainMutex;
  };
  std::shared_ptr<Entry> Find(mutex_t handle);

  std::mutex tableLock;
  std::map<mutex_t, std::shared_ptr<Entry>> entries;
  mutex_t next = 1;
};

}  // namespace platform
