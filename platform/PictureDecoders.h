// Worker threads that decode a batch of pictures at once, so that start-up
// waits for the largest picture rather than for all of them in a row.
//
// The caller names the batch before it loads any picture of it; each later
// load of one of those buffers takes its finished result (decoding it on the
// caller's thread if no worker has begun it yet, and, while a worker has it,
// decoding others that none has begun), so results still arrive in whatever
// order the caller loads them, with the same codes and pixels as a decode on
// the spot. Results nobody takes are freed when the next batch is named or
// the process ends. It deliberately keeps no name, records no refusal and
// gives nothing to a load it was not told of; where the build has no threads
// (the page) it decodes nothing ahead.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "SpriteKit.h"

namespace wsp {

class ImageData;

class PictureDecoders {
 public:
  ~PictureDecoders();

  // The one set of workers of the process.
  static PictureDecoders& Shared();

  // Drops what the last batch left untaken and starts on this one.
  void Start(const ImageBytes* pictures, size_t count);

  // The result for these bytes if they are in the batch and not yet taken:
  // true, with *result and out set as ImageData::Decode sets them.
  bool Take(const void* buffer, size_t size, IMG_LOAD_ERROR* result,
            std::unique_ptr<ImageData>& out);

 private:
  enum class Stage { kWaiting, kDecoding, kDone, kTaken };
  struct Entry {
    ImageBytes bytes;
    Stage stage = Stage::kWaiting;
    IMG_LOAD_ERROR result = IMG_LOAD_ERROR_NONE;
    std::unique_ptr<ImageData> decoded;
  };

  PictureDecoders() = default;
  void Work();
  bool DecodeNext(std::unique_lock<std::mutex>& lock);
  void Decode(Entry& entry, std::unique_lock<std::mutex>& lock);
  void StopWorkers();

  std::mutex mutex;
  std::condition_variable done;
  std::vector<Entry> entries;
  std::vector<std::thread> workers;
  bool stopping = false;
};

}  // namespace wsp
