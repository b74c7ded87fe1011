/*
 * Maps handles to shared entries under one table lock, which is released before an entry's own
 * mutex is touched, so a thread blocked on one handle does not hold up calls for others.
 */
#include "MutexTable.h"

namespace platform {
namespace {
constexpr s32 kBadHandle = -1;
}

MutexTable& MutexTable::Instance() {
  static MutexTable table;
  return table;
}

s32 MutexTable::Create(mutex_t* handle, bool recursive) {
  if (!handle) return kBadHandle;
  auto entry = std::make_shared<Entry>();
  entry->recursive = recursive;
  std::lock_guard<std::mutex> guard(tableLock);
  // Once next reaches LWP_MUTEX_NULL every further Create fails, so the null value is never handed
  // out.
  if (next == LWP_MUTEX_NULL) return kBadHandle;
  *handle = next++;
  entries[*handle] = entry;
  return 0;
}

std::shared_ptr<MutexTable::Entry> MutexTable::Find(mutex_t handle) {
  std::lock_guard<std::mutex> guard(tableLock);
  auto it = entries.find(handle);
  // The returned pointer shares ownership, so the entry outlives an erase that happens after the
  // table lock is released.
  return it == entries.end() ? nullptr : it->second;
}

s32 MutexTable::Lock(mutex_t handle) {
  std::shared_ptr<Entry> entry = Find(handle);
  if (!entry) return kBadHandle;
  if (entry->recursive) {
    entry->recursiveMutex.lock();
  } else {
    entry->plainMutex.lock();
  }
  return 0;
}

s32 MutexTable::Unlock(mutex_t handle) {
  std::shared_ptr<Entry> entry = Find(handle);
  if (!entry) return kBadHandle;
  if (entry->recursive) {
    entry->recursiveMutex.unlock();
  } else {
    entry->plainMutex.unlock();
  }
  return 0;
}

s32 MutexTable::Destroy(mutex_t handle) {
  std::lock_guard<std::mutex> guard(tableLock);
  return entries.erase(handle) ? 0 : kBadHandle;
}

}  // namespace platform
