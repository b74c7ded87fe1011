// The heaviest frame the program draws, on the headless face, and the
// program's idle keypad frame, against a plain copy of one 640 x 480 RGBA
// picture in the same run.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessConsole.h"
#include "HeadlessFace.h"
#include "ImageServer.h"
#include "PngWriter.h"
#include "SpriteKit.h"
#include "View.h"
#include "World.h"
#include "Sprites/BlackSpeck.h"
#include "Sprites/ButtonStdHighlight.h"
#include "Sprites/CalcBackground.h"
#include "Sprites/CalcFont32.h"
#include "Sprites/SmallBug.h"

namespace {

std::vector<u8> MakePng(u32 width, u32 height, bool seeThrough) {
  std::vector<u8> pixels(width * height * 4);
  for (u32 i = 0; i < width * height; ++i) {
    pixels[i * 4 + 0] = static_cast<u8>(i * 7);
    pixels[i * 4 + 1] = static_cast<u8>(i * 13);
    pixels[i * 4 + 2] = static_cast<u8>(i * 29);
    pixels[i * 4 + 3] = seeThrough ? static_cast<u8>(i % 3 ? 255 : 0) : 255;
  }
  return platform::PngWriter::Encode(pixels, width, height);
}

std::unique_ptr<wsp::Image> Load(u32 width, u32 height, bool seeThrough) {
  std::unique_ptr<wsp::Image> image(new wsp::Image);
  std::vector<u8> bytes = MakePng(width, height, seeThrough);
  image->LoadImage(bytes.data(), wsp::IMG_LOAD_TYPE_BUFFER, bytes.size());
  return image;
}

std::unique_ptr<wsp::Image> Load(const unsigned char* bytes, int size) {
  std::unique_ptr<wsp::Image> image(new wsp::Image);
  image->LoadImage(bytes, wsp::IMG_LOAD_TYPE_BUFFER, static_cast<size_t>(size));
  return image;
}

// The pictures and sprites of the worst-case frame, set up as the program
// sets them up: busy made-up pictures where a third of every picture's
// texels is see-through, or the program's own pictures (a glyph, a speck
// and the bug are mostly see-through there).
struct Scene {
  explicit Scene(bool programPictures = false)
      : keypad(programPictures ? Load(CalcBackground, CalcBackground_size)
                               : Load(640, 480, false)),
        ring(programPictures ? Load(ButtonStdHighlight, ButtonStdHighlight_size)
                             : Load(80, 56, true)),
        font(programPictures ? Load(CalcFont32, CalcFont32_size)
                             : Load(304, 592, true)),
        speck(programPictures ? Load(BlackSpeck, BlackSpeck_size)
                              : Load(8, 8, true)),
        bug(programPictures ? Load(SmallBug, SmallBug_size)
                            : Load(16, 12, true)) {
    // As the program runs headless: no copy of the played audio is kept.
    platform::HeadlessOptions options;
    options.keepPlayedAudio = false;
    platform::UseHeadlessFace(options);
    window.InitVideo();
    window.SetBackground({255, 255, 255, 255});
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
  }

  std::unique_ptr<wsp::Image> keypad, ring, font, speck, bug;
  wsp::GameWindow window;
  wsp::Sprite keypadSprite, ringSprite, glyph, speckSprite, bugSprite;

  void DrawKeypad() { keypadSprite.Draw(); }
  void DrawRing() { ringSprite.Draw(); }
  void DrawGlyphs() {
    for (int i = 0; i < 25; ++i) {
      glyph.SetFrame(48 + i % 10);
      glyph.SetPosition(135.0f + 19 * i, 35);
      glyph.Draw();
    }
  }
  void DrawSpecks() {
    for (int i = 0; i < 180; ++i) {
      speckSprite.SetPosition(static_cast<f32>(320 + (i * 37) % 300 - 150),
                              static_cast<f32>(240 + (i * 53) % 200 - 100));
      speckSprite.Draw();
    }
  }
  void DrawBug() { bugSprite.Draw(); }

  // Every frame differs from the one before, as the spiral's do: the frame
  // cycle presents an unchanged frame without drawing it. Under the keypad,
  // which covers it, which of two whites the background is costs nothing.
  void Flush() {
    odd = !odd;
    window.SetBackground({255, 255, static_cast<u8>(odd ? 254 : 255), 255});
    window.Flush();
  }
  bool odd = false;
};

void DrawWorstCase(Scene& scene, benchmark::State& state) {
  for (auto _ : state) {
    scene.DrawKeypad();
    scene.DrawRing();
    scene.DrawGlyphs();
    scene.DrawSpecks();
    scene.DrawBug();
    scene.Flush();
  }
}

void WorstCaseFrame(benchmark::State& state) {
  Scene scene;
  DrawWorstCase(scene, state);
}
BENCHMARK(WorstCaseFrame)->Unit(benchmark::kMicrosecond);

void WorstCaseFrameOfTheProgramsPictures(benchmark::State& state) {
  Scene scene(true);
  DrawWorstCase(scene, state);
}
BENCHMARK(WorstCaseFrameOfTheProgramsPictures)->Unit(benchmark::kMicrosecond);

// The parts of that frame: an empty frame (the clear and the Flush), the
// keypad alone, and the keypad with each kind of draw on top, so that the
// cost of every kind can be told apart in the cache state of a real frame.
enum Part { kNothing, kKeypad, kRing, kGlyphs, kSpecks, kBug };

void PartOfTheFrame(benchmark::State& state) {
  Scene scene;
  Part part = static_cast<Part>(state.range(0));
  for (auto _ : state) {
    if (part != kNothing) scene.DrawKeypad();
    switch (part) {
      case kNothing:
      case kKeypad: break;
      case kRing: scene.DrawRing(); break;
      case kGlyphs: scene.DrawGlyphs(); break;
      case kSpecks: scene.DrawSpecks(); break;
      case kBug: scene.DrawBug(); break;
    }
    scene.Flush();
  }
}
BENCHMARK(PartOfTheFrame)
    ->ArgName("part")
    ->Arg(kNothing)
    ->Arg(kKeypad)
    ->Arg(kRing)
    ->Arg(kGlyphs)
    ->Arg(kSpecks)
    ->Arg(kBug)
    ->Unit(benchmark::kMicrosecond);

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

// The headless face, counting the frames it presents: the frame cycle
// presents none of the idle keypad's.
class CountingHeadlessFace : public platform::HeadlessFace {
 public:
  void Present() override {
    ++presented;
    HeadlessFace::Present();
  }
  long presented = 0;
  size_t lastDraws = 0;
};

// The program on that face as its entry sets it up (Main.cpp), the splash
// left at frame 1 and the hand resting on a key. Made once and kept for
// every run of the case: pictures are decoded once in a process, and the
// textures made for a face die with its renderer.
struct IdleProgram {
  IdleProgram() {
    const std::string script = "/tmp/bench_frame_idle_" +
                               std::to_string(static_cast<long>(getpid())) +
                               ".script";
    if (FILE* file = std::fopen(script.c_str(), "w")) {
      std::fputs("1 tap A\n1 pointer 362 240\n", file);
      std::fclose(file);
    }
    platform::InstallFace(face);
    platform::HeadlessOptions options;
    options.keepPlayedAudio = false;
    options.scriptPath = script;
    const bool started = face->Start(options);
    std::remove(script.c_str());
    if (!started) {
      failure = "the script was refused";
      return;
    }
    face->SetObserver(
        [this](long, const std::vector<platform::DrawRecord>& draws) {
          face->lastDraws = draws.size();
        });
    window.InitVideo();
    window.Flush();
    if (!isImageServer.Initialize()) {
      failure = "the pictures did not decode";
      return;
    }
    window.SetBackground({255, 255, 255, 255});
    view.Initialize();
    world.SetView(&view);
    world.Initialize(static_cast<int>(wsp::GameWindow::GetWidth()),
                     static_cast<int>(wsp::GameWindow::GetHeight()));
    view.SetWorld(&world);
    view.fps.Init(60);
    // Out of the splash, the hand on its key and the ring settled.
    for (int i = 0; i < 240; ++i) Frame();
  }

  // One turn of Main.cpp's RunFrameLoop.
  void Frame() {
    view.fps.SetSpeedFactor();
    world.UpdateMovement(view.fps.fspeedfactor);
    view.Render();
    view.fps.MeasPreFlush();
    window.Flush();
    view.fps.MeasPostFlush();
  }

  CountingHeadlessFace* face = new CountingHeadlessFace;  // installed
  const char* failure = nullptr;
  wsp::GameWindow window;
  CalcView view;
  CalcWorld world;
};

// The program's idle keypad frame: the world's update, the view's draw list
// and the check that finds it the same as the frame shown. Registered last:
// it installs a face of its own in place of the headless face the other
// cases share.
void IdleKeypadFrame(benchmark::State& state) {
  static IdleProgram program;
  if (program.failure) return state.SkipWithError(program.failure);
  const long presentedBefore = program.face->presented;
  for (auto _ : state) program.Frame();
  if (program.face->presented != presentedBefore) {
    state.SkipWithError("the idle keypad drew a frame");
  }
  state.counters["draws"] = static_cast<double>(program.face->lastDraws);
}

}  // namespace

BENCHMARK(IdleKeypadFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
