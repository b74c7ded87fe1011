// The heaviest frame the program draws, on the headless face, against a
// plain copy of one 640 x 480 RGBA picture in the same run.

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Headless.h"
#include "SpriteKit.h"

namespace {

std::vector<u8> MakePng(u32 width, u32 height, bool seeThrough) {
  std::vector<u8> pixels(width * height * 4);
  for (u32 i = 0; i < width * height; ++i) {
    pixels[i * 4 + 0] = static_cast<u8>(i * 7);
    pixels[i * 4 + 1] = static_cast<u8>(i * 13);
    pixels[i * 4 + 2] = static_cast<u8>(i * 29);
    pixels[i * 4 + 3] = seeThrough ? static_cast<u8>(i % 3 ? 255 : 0) : 255;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::vector<u8> bytes(size);
  png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
  bytes.resize(size);
  return bytes;
}

std::unique_ptr<wsp::Image> Load(u32 width, u32 height, bool seeThrough) {
  std::unique_ptr<wsp::Image> image(new wsp::Image);
  std::vector<u8> bytes = MakePng(width, height, seeThrough);
  image->LoadImage(bytes.data(), wsp::IMG_LOAD_TYPE_BUFFER, bytes.size());
  return image;
}

void WorstCaseFrame(benchmark::State& state) {
  platform::UseHeadlessFace(platform::HeadlessOptions{});
  wsp::GameWindow window;
  window.InitVideo();
  window.SetBackground({255, 255, 255, 255});
  auto keypad = Load(640, 480, false);
  auto ring = Load(80, 56, true);
  auto font = Load(304, 592, true);
  auto speck = Load(8, 8, true);
  auto bug = Load(16, 12, true);
  wsp::Sprite keypadSprite, ringSprite, glyph, speckSprite, bugSprite;
  keypadSprite.SetImage(keypad.get());
  ringSprite.SetImage(ring.get());
  ringSprite.SetPosition(220, 210);
  ringSprite.SetZoom(0.8f);
  glyph.SetImage(font.get(), 19, 37);
  speckSprite.SetImage(speck.get());
  speckSprite.SetRefPixelPositioning(wsp::REFPIXEL_POS_PIXEL);
  speckSprite.SetTransparency(200);
  bugSprite.SetImage(bug.get());
  bugSprite.SetRefPixelPositioning(wsp::REFPIXEL_POS_PIXEL);
  bugSprite.SetPosition(300, 400);
  bugSprite.SetRotation(37.0f);
  for (auto _ : state) {
    keypadSprite.Draw();
    ringSprite.Draw();
    for (int i = 0; i < 25; ++i) {
      glyph.SetFrame(48 + i % 10);
      glyph.SetPosition(135.0f + 19 * i, 35);
      glyph.Draw();
    }
    for (int i = 0; i < 180; ++i) {
      speckSprite.SetPosition(static_cast<f32>(320 + (i * 37) % 300 - 150),
                              static_cast<f32>(240 + (i * 53) % 200 - 100));
      speckSprite.Draw();
    }
    bugSprite.Draw();
    window.Flush();
  }
}
BENCHMARK(WorstCaseFrame)->Unit(benchmark::kMicrosecond);

void PlainCopyOfOneScreen(benchmark::State& state) {
  std::vector<u8> from(640 * 480 * 4, 1);
  std::vector<u8> to(640 * 480 * 4);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PlainCopyOfOneScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
