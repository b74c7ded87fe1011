// The shared frame cycle on a face of its own that counts what it is asked
// to do: a frame drawn exactly as the one presented is neither rendered nor
// presented, whichever face runs, and anything that changes the picture is
// presented again; the retraces go on all the same. Every pixel a present
// finds changed lies within the bound the cycle gives it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Face.h"
#include "SpriteKit.h"
#include "PngCodec.h"

namespace {

// A face that draws on a surface of its own, as the headless face does,
// and counts its presents, its retraces and the draws it rendered, and the
// pixels that changed since its last present outside the cycle's bound.
class CountingFace : public platform::Face {
 public:
  CountingFace() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32,
                                             SDL_PIXELFORMAT_BGR888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~CountingFace() override {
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

  long presents = 0;
  long retraces = 0;
  long rendererAsked = 0;
  long changedOutsideBound = 0;

 protected:
  void Present() override {
    ++presents;
    const u32* now = static_cast<const u32*>(surface->pixels);
    const SDL_Rect& bound = ChangedBound();
    for (size_t i = 0; i < presented.size(); ++i) {
      const SDL_Point at{static_cast<int>(i % kWidth),
                         static_cast<int>(i / kWidth)};
      if (now[i] != presented[i] && !SDL_PointInRect(&at, &bound)) {
        ++changedOutsideBound;
      }
    }
    presented.assign(now, now + kWidth * kHeight);
  }
  void Retrace(bool) override { ++retraces; }

 private:
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<u32> presented;  // the canvas at the last present
};

// Public, so that a table's changes can reach the sprite and the window.
class FrameCycle : public ::testing::Test {
 public:
  void SetUp() override {
    face = new CountingFace;
    platform::InstallFace(face);
    ASSERT_NE(face->Renderer(), nullptr);
    window.InitVideo();
    window.SetBackground(kWhite);
    ASSERT_EQ(picture.LoadImage(bytes.data(), wsp::IMG_LOAD_TYPE_BUFFER,
                                bytes.size()),
              wsp::IMG_LOAD_ERROR_NONE);
    block.SetImage(&picture);
    block.SetPosition(10, 10);
  }
  void TearDown() override { platform::InstallFace(nullptr); }

  // One frame of the program's loop: the block (when shown) and a Flush.
  void Frame(bool withBlock = true) {
    if (withBlock) block.Draw();
    window.Flush();
  }

  static constexpr wsp::GXColor kWhite{255, 255, 255, 255};
  CountingFace* face = nullptr;
  wsp::GameWindow window;
  std::vector<u8> bytes = PngCodec::Solid(8, 8, {0, 0, 0, 255});
  wsp::Image picture;
  wsp::Sprite block;
};

// An idle program flushes the same frame again and again: after the first
// nothing is rendered (the face's renderer is not even asked for) and
// nothing is presented, while every retrace is still passed.
TEST_F(FrameCycle, AnIdleProgramPresentsNothingAfterItsFirstFrame) {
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
TEST_F(FrameCycle, EveryChangeIsPresentedOnce) {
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
         t.window.SetBackground({0, 0, 128, 255});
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
    EXPECT_EQ(face->changedOutsideBound, 0) << c.what;
    for (int i = 0; i < 10; ++i) Frame(c.withBlock);
    EXPECT_EQ(face->presents, presents + 1) << c.what << ", then idle";
    presents = face->presents;
  }
}

// Kept apart from the table above: a turned draw reaches sin and cos, which
// the 32-bit PowerPC run under qemu cannot execute.
TEST_F(FrameCycle, ATurnedDrawIsPresentedOnce) {
  for (int i = 0; i < 10; ++i) Frame();
  long presents = face->presents;
  block.SetRotation(45);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(face->presents, presents + 1);
  EXPECT_EQ(face->changedOutsideBound, 0);
}

// A frame is the same only when its draws come in the same order: the
// later draw covers the earlier where they overlap.
TEST_F(FrameCycle, TheSameDrawsInAnotherOrderArePresented) {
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
  over.Draw();
  block.Draw();
  window.Flush();
  EXPECT_EQ(face->presents, 2);
  EXPECT_NE(face->PixelAt(15, 15), redOnTop);
  // The first draw taken away: the later one moves up a place.
  over.Draw();
  window.Flush();
  EXPECT_EQ(face->presents, 3);
  EXPECT_EQ(face->PixelAt(12, 12), face->PixelAt(0, 0)) << "block left";
  EXPECT_EQ(face->changedOutsideBound, 0);
}

}  // namespace
