// The shared frame cycle on a face of its own that counts what it is asked
// to do: a frame drawn exactly as the one presented is neither rendered nor
// presented, whichever face runs, and anything that changes the picture is
// presented again; the retraces go on all the same. A frame rendered only
// within the bound the cycle gives it leaves the canvas a face that held
// no frame renders whole.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Face.h"
#include "KitCanvas.h"
#include "SpriteKit.h"
#include "PngCodec.h"

namespace {

// A face that draws on a surface of its own, as the headless face does,
// named to the kit or left to SDL, and counts its presents, its retraces
// and the draws it rendered.
class CountingFace : public platform::Face {
 public:
  explicit CountingFace(bool namedToKit) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32,
                                             SDL_PIXELFORMAT_BGR888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    if (namedToKit) platform::KitCanvas::Name(renderer, surface);
  }
  ~CountingFace() override {
    platform::KitCanvas::Forget(renderer);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_Renderer* Renderer() override {
    ++rendererAsked;
    return renderer;
  }
  u64 Ticks() override { return static_cast<u64>(retraces); }
  u32 PixelAt(int x, int y) const {
    return static_cast<const u32*>(surface->pixels)[y * kWidth + x];
  }
  // Back to a face just switched on that holds no frame, its canvas kept.
  void ForgetFrame() { ResetCommonState(); }
  std::vector<u32> Canvas() const {
    const u32* pixels = static_cast<const u32*>(surface->pixels);
    return {pixels, pixels + kWidth * kHeight};
  }

  long presents = 0;
  long retraces = 0;
  long rendererAsked = 0;

 protected:
  void Present() override { ++presents; }
  void Retrace(bool) override { ++retraces; }

 private:
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// The pixels where two canvases differ.
long Differing(const std::vector<u32>& a, const std::vector<u32>& b) {
  long count = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
  return count;
}

// Public, so that a table's changes can reach the sprite and the window.
// The parameter: whether the face's canvas is named to the kit, which then
// draws its upright sprites there itself (clipping as SDL does).
class FrameCycle : public ::testing::TestWithParam<bool> {
 public:
  void SetUp() override {
    face = new CountingFace(GetParam());
    platform::InstallFace(face);
    ASSERT_NE(face->Renderer(), nullptr);
    window.SetBackground(background);
    window.InitVideo();
    ASSERT_EQ(picture.LoadImage(bytes.data(), wsp::IMG_LOAD_TYPE_BUFFER,
                                bytes.size()),
              wsp::IMG_LOAD_ERROR_NONE);
    ASSERT_EQ(markPicture.LoadImage(markBytes.data(), wsp::IMG_LOAD_TYPE_BUFFER,
                                    markBytes.size()),
              wsp::IMG_LOAD_ERROR_NONE);
    block.SetImage(&picture);
    block.SetPosition(10, 10);
    mark.SetImage(&markPicture);
    mark.SetPosition(200, 100);
    // Blended over the background, so that blending it again over itself
    // (where a frame is not cleared) would show.
    mark.SetTransparency(128);
  }
  void TearDown() override { platform::InstallFace(nullptr); }

  // One frame of the program's loop: the block (when shown), a faded mark
  // that never moves, and a Flush.
  void Frame(bool withBlock = true) {
    if (withBlock) block.Draw();
    mark.Draw();
    window.Flush();
  }

  // The canvas the last frame left, rendered where the cycle's bound said
  // it could differ from the frame before, is the one the face renders
  // whole once it holds no frame (and which it goes on from). A bound too
  // small, or a frame start that cleared beyond it, would leave another
  // picture. The whole rendering is presented too.
  template <typename DrawAndFlush>
  void ExpectRenderedWhole(DrawAndFlush frame, const char* what) {
    const std::vector<u32> drawn = face->Canvas();
    face->ForgetFrame();
    window.SetBackground(background);
    frame();
    EXPECT_EQ(Differing(drawn, face->Canvas()), 0) << what;
  }
  void ExpectRenderedWhole(bool withBlock, const char* what) {
    ExpectRenderedWhole([&] { Frame(withBlock); }, what);
  }

  static constexpr wsp::GXColor kWhite{255, 255, 255, 255};
  wsp::GXColor background = kWhite;
  CountingFace* face = nullptr;
  wsp::GameWindow window;
  std::vector<u8> bytes = PngCodec::Solid(8, 8, {0, 0, 0, 255});
  std::vector<u8> markBytes = PngCodec::Solid(8, 8, {0, 160, 0, 255});
  wsp::Image picture;
  wsp::Image markPicture;
  wsp::Sprite block;
  wsp::Sprite mark;
};

// An idle program flushes the same frame again and again: after the first
// nothing is rendered (the face's renderer is not even asked for) and
// nothing is presented, while every retrace is still passed.
TEST_P(FrameCycle, AnIdleProgramPresentsNothingAfterItsFirstFrame) {
  Frame();
  ASSERT_EQ(face->presents, 1);
  u32 blockPixel = face->PixelAt(12, 12);
  long asked = face->rendererAsked;
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_EQ(face->presents, 1);
  EXPECT_EQ(face->rendererAsked, asked) << "an unchanged frame was rendered";
  EXPECT_EQ(face->retraces, 601);
  EXPECT_EQ(face->State().Retraces(), 601);
  EXPECT_EQ(face->PixelAt(12, 12), blockPixel) << "the canvas lost its frame";
}

// Each change after an idle spell is presented once, and the frames after
// it are idle again.
TEST_P(FrameCycle, EveryChangeIsPresentedOnce) {
  struct Case {
    const char* what;
    void (*change)(FrameCycle& test);
    bool withBlock;
  };
  const Case cases[] = {
      {"moved", [](FrameCycle& t) { t.block.SetPosition(11, 10); }, true},
      {"moved away", [](FrameCycle& t) { t.block.SetPosition(300, 200); },
       true},
      {"faded", [](FrameCycle& t) { t.block.SetTransparency(200); }, true},
      {"zoomed", [](FrameCycle& t) { t.block.SetZoom(2); }, true},
      {"other background",
       [](FrameCycle& t) {
         t.background = {0, 0, 128, 255};
         t.window.SetBackground(t.background);
       },
       true},
      {"background alone", [](FrameCycle&) {}, false},
      {"block back", [](FrameCycle&) {}, true},
  };
  Frame();
  for (int i = 0; i < 10; ++i) Frame();
  long presents = face->presents;
  for (const Case& c : cases) {
    c.change(*this);
    Frame(c.withBlock);
    EXPECT_EQ(face->presents, presents + 1) << c.what;
    ExpectRenderedWhole(c.withBlock, c.what);
    presents = face->presents;
    for (int i = 0; i < 10; ++i) Frame(c.withBlock);
    EXPECT_EQ(face->presents, presents) << c.what << ", then idle";
  }
}

// Kept apart from the table above: a turned draw reaches sin and cos, which
// the 32-bit PowerPC run under qemu cannot execute.
TEST_P(FrameCycle, ATurnedDrawIsPresentedOnce) {
  for (int i = 0; i < 10; ++i) Frame();
  long presents = face->presents;
  block.SetRotation(45);
  Frame();
  EXPECT_EQ(face->presents, presents + 1);
  ExpectRenderedWhole(true, "turned");
  presents = face->presents;
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(face->presents, presents);
}

// A frame is the same only when its draws come in the same order: the
// later draw covers the earlier where they overlap.
TEST_P(FrameCycle, TheSameDrawsInAnotherOrderArePresented) {
  std::vector<u8> redBytes = PngCodec::Solid(8, 8, {255, 0, 0, 255});
  wsp::Image red;
  ASSERT_EQ(red.LoadImage(redBytes.data(), wsp::IMG_LOAD_TYPE_BUFFER,
                          redBytes.size()),
            wsp::IMG_LOAD_ERROR_NONE);
  wsp::Sprite over;
  over.SetImage(&red);
  over.SetPosition(14, 14);
  block.Draw();
  over.Draw();
  window.Flush();
  u32 redOnTop = face->PixelAt(15, 15);
  auto reordered = [&] {
    over.Draw();
    block.Draw();
    window.Flush();
  };
  reordered();
  EXPECT_EQ(face->presents, 2);
  EXPECT_NE(face->PixelAt(15, 15), redOnTop);
  ExpectRenderedWhole(reordered, "reordered");
  // The first draw taken away: the later one moves up a place.
  auto overAlone = [&] {
    over.Draw();
    window.Flush();
  };
  overAlone();
  EXPECT_EQ(face->presents, 4);
  EXPECT_EQ(face->PixelAt(12, 12), face->PixelAt(0, 0)) << "block left";
  ExpectRenderedWhole(overAlone, "taken away");
}

INSTANTIATE_TEST_SUITE_P(DrawnBySdlOrByTheKit, FrameCycle, ::testing::Bool());

}  // namespace
