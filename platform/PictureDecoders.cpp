#include "PictureDecoders.h"

#include <algorithm>

#include "ImageData.h"

namespace wsp {
namespace {

// The page's build has no threads; everything there is decoded on the spot.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

}  // namespace

PictureDecoders::~PictureDecoders() { StopWorkers(); }

PictureDecoders& PictureDecoders::Shared() {
  static PictureDecoders decoders;
  return decoders;
}

void PictureDecoders::Start(const ImageBytes* pictures, size_t count) {
  StopWorkers();
  if (!kThreads) return;
  std::lock_guard<std::mutex> hold(mutex);
  entries.clear();
  for (size_t i = 0; i < count; ++i) {
    entries.emplace_back();
    entries.back().bytes = pictures[i];
  }
  stopping = false;
  // The caller decodes too, while it waits: one worker fewer than pictures.
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t wanted = std::min(cores, count) - (count > 0 ? 1 : 0);
  try {
    while (workers.size() < wanted) workers.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // Fewer workers, or none: the caller decodes what they do not.
  }
}

bool PictureDecoders::Take(const void* buffer, size_t size,
                           IMG_LOAD_ERROR* result,
                           std::unique_ptr<ImageData>& out) {
  std::unique_lock<std::mutex> lock(mutex);
  auto entry =
      std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.bytes.buffer == buffer && e.bytes.size == size &&
               e.stage != Stage::kTaken;
      });
  if (entry == entries.end()) return false;
  if (entry->stage == Stage::kWaiting) Decode(*entry, lock);
  // A worker has it: decode what no worker has begun meanwhile rather than
  // sleep, since the caller wants the whole batch and a busy machine may
  // not run that worker, or the others, for a while.
  while (entry->stage != Stage::kDone) {
    if (!DecodeNext(lock)) done.wait(lock);
  }
  entry->stage = Stage::kTaken;
  *result = entry->result;
  out = std::move(entry->decoded);
  return true;
}

void PictureDecoders::Work() {
  std::unique_lock<std::mutex> lock(mutex);
  while (!stopping && DecodeNext(lock)) {
  }
}

// In the batch's order, which is the order the caller will want them.
bool PictureDecoders::DecodeNext(std::unique_lock<std::mutex>& lock) {
  for (Entry& entry : entries) {
    if (entry.stage != Stage::kWaiting) continue;
    Decode(entry, lock);
    return true;
  }
  return false;
}

// The decode runs unlocked; entries is not resized while any is decoding
// (Start stops the workers first, and the caller's own decode is inside
// Take).
void PictureDecoders::Decode(Entry& entry, std::unique_lock<std::mutex>& lock) {
  entry.stage = Stage::kDecoding;
  const ImageBytes bytes = entry.bytes;
  lock.unlock();
  std::unique_ptr<ImageData> decoded;
  const IMG_LOAD_ERROR result =
      ImageData::Decode(bytes.buffer, bytes.size, decoded);
  lock.lock();
  entry.result = result;
  entry.decoded = std::move(decoded);
  entry.stage = Stage::kDone;
  done.notify_all();
}

void PictureDecoders::StopWorkers() {
  {
    std::lock_guard<std::mutex> hold(mutex);
    stopping = true;
  }
  for (std::thread& worker : workers) worker.join();
  workers.clear();
  std::lock_guard<std::mutex> hold(mutex);
  entries.clear();
}

}  // namespace wsp
