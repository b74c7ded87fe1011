// Start-up: the whole numora --headless run to its first frame of the
// frame loop (process start, dynamic linking, SDL, decoding, the splash
// drawn), against decoding the nine pictures with bare libpng in this
// process, in the same run; and the kit's own decoding of them (its
// pictures as the program gets them), one after the other and side by
// side, beside that bare decode.

#include <benchmark/benchmark.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <iterator>
#include <vector>

#include "SpriteKit.h"
#include "Sprites/EmbeddedPictures.h"

extern char** environ;

namespace {

void BareLibpngDecodeOfTheNinePictures(benchmark::State& state) {
  std::vector<png_byte> pixels;
  for (auto _ : state) {
    for (const EmbeddedPicture& picture : kEmbeddedPictures) {
      png_image image{};
      image.version = PNG_IMAGE_VERSION;
      if (!png_image_begin_read_from_memory(
              &image, picture.pBytes, static_cast<size_t>(picture.nSize))) {
        state.SkipWithError("libpng refused a picture");
        return;
      }
      image.format = PNG_FORMAT_RGBA;
      pixels.resize(PNG_IMAGE_SIZE(image));
      png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
      benchmark::DoNotOptimize(pixels.data());
    }
  }
}
BENCHMARK(BareLibpngDecodeOfTheNinePictures)->Unit(benchmark::kMillisecond);

void KitLoads(benchmark::State& state, bool ahead) {
  std::vector<wsp::ImageBytes> bytes;
  for (const EmbeddedPicture& picture : kEmbeddedPictures) {
    bytes.push_back({picture.pBytes, static_cast<size_t>(picture.nSize)});
  }
  for (auto _ : state) {
    if (ahead) wsp::Image::DecodeAhead(bytes.data(), bytes.size());
    wsp::Image images[std::size(kEmbeddedPictures)];
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (images[i].LoadImage(bytes[i].buffer, wsp::IMG_LOAD_TYPE_BUFFER,
                              bytes[i].size) != wsp::IMG_LOAD_ERROR_NONE) {
        state.SkipWithError("the kit refused a picture");
        return;
      }
    }
  }
}

void KitDecodeOfTheNinePictures(benchmark::State& state) {
  KitLoads(state, false);
}
BENCHMARK(KitDecodeOfTheNinePictures)->Unit(benchmark::kMillisecond);

void KitDecodeAheadOfTheNinePictures(benchmark::State& state) {
  KitLoads(state, true);
}
BENCHMARK(KitDecodeAheadOfTheNinePictures)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Frame 1 is the first frame of the frame loop; the run stops after it.
void StartUpToTheFirstFrame(benchmark::State& state) {
  char program[] = NUMORA;
  char headless[] = "--headless";
  char frames[] = "--frames";
  char one[] = "1";
  char* argv[] = {program, headless, frames, one, nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start numora");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("numora failed");
      return;
    }
  }
}
BENCHMARK(StartUpToTheFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
