// The window's present on SDL's dummy display, whose window has a
// framebuffer of its own as an X window has its shared image: the window
// shows the canvas's pixels, at its own size and enlarged, and what is sent
// to the display after a small change is that change's rectangle, scaled,
// not the whole window; a resized window is sent whole once.

#include <gtest/gtest.h>

#include <memory>

#include "FrameCounters.h"
#include "WindowPresenter.h"

namespace {

constexpr int kWidth = platform::WindowPresenter::kWidth;
constexpr int kHeight = platform::WindowPresenter::kHeight;

class WindowPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override {
    Close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // A window of width x height with its presenter, counted anew.
  void Open(int width, int height) {
    Close();
    counters.reset(new platform::FrameCounters);
    window = SDL_CreateWindow("presenter", 0, 0, width, height, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    presenter.reset(new platform::WindowPresenter(*counters));
    ASSERT_TRUE(presenter->Open(window, renderer, true)) << SDL_GetError();
  }

  // A rectangle of the canvas painted in one colour.
  void Paint(const SDL_Rect& at, u8 r, u8 g, u8 b) {
    SDL_Renderer* canvas = presenter->CanvasRenderer();
    SDL_SetRenderDrawColor(canvas, r, g, b, 255);
    SDL_RenderFillRect(canvas, &at);
    SDL_RenderFlush(canvas);
  }

  // The window's pixel as R, G, B.
  u32 WindowPixel(int x, int y) const {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    const u8* row =
        static_cast<const u8*>(surface->pixels) + y * surface->pitch;
    u8 r = 0, g = 0, b = 0;
    SDL_GetRGB(reinterpret_cast<const u32*>(row)[x], surface->format, &r, &g,
               &b);
    return static_cast<u32>(r) << 16 | static_cast<u32>(g) << 8 | b;
  }

  void Close() {
    presenter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
  }

  const platform::FrameCounters::Block& Counted() const {
    return counters->Counting();
  }
  long Sent() const { return Counted().sent; }

  std::unique_ptr<platform::FrameCounters> counters;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<platform::WindowPresenter> presenter;
};

TEST_F(WindowPresenterTest, SendsOnlyTheChangedRectangleScaled) {
  struct Case {
    int width, height, scale;
  };
  const Case cases[] = {{640, 480, 1}, {1280, 960, 2}, {1920, 1440, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Open(c.width, c.height);
    Paint({0, 0, kWidth, kHeight}, 10, 20, 30);
    ASSERT_TRUE(presenter->Show({0, 0, kWidth, kHeight}));
    EXPECT_EQ(Sent(), static_cast<long>(c.width) * c.height);
    EXPECT_EQ(WindowPixel(c.width - 1, c.height - 1), 0x0a141eu);

    const SDL_Rect changed{100, 50, 10, 4};
    Paint(changed, 200, 100, 0);
    ASSERT_TRUE(presenter->Show({90, 40, 40, 40}));
    EXPECT_EQ(Sent() - static_cast<long>(c.width) * c.height,
              changed.w * changed.h * c.scale * c.scale);
    EXPECT_EQ(Counted().pixels,
              static_cast<long>(kWidth) * kHeight + changed.w * changed.h);
    // Every window pixel of the change, and the ones around it, as the
    // canvas has them.
    for (int y = (changed.y - 1) * c.scale;
         y < (changed.y + changed.h + 1) * c.scale; ++y) {
      for (int x = (changed.x - 1) * c.scale;
           x < (changed.x + changed.w + 1) * c.scale; ++x) {
        const bool inside =
            x / c.scale >= changed.x && x / c.scale < changed.x + changed.w &&
            y / c.scale >= changed.y && y / c.scale < changed.y + changed.h;
        ASSERT_EQ(WindowPixel(x, y), inside ? 0xc86400u : 0x0a141eu)
            << x << "," << y;
      }
    }
    // Nothing changed: nothing is presented.
    const long sentBefore = Sent();
    EXPECT_FALSE(presenter->Show({0, 0, 0, 0}));
    EXPECT_EQ(Sent(), sentBefore);
    EXPECT_EQ(Counted().presented, 2);
  }
}

// A window uncovered needs every pixel back though nothing changed; a
// resized one also gets its bars.
TEST_F(WindowPresenterTest, AnUncoveredOrResizedWindowIsSentWhole) {
  Open(640, 480);
  Paint({0, 0, kWidth, kHeight}, 255, 255, 255);
  ASSERT_TRUE(presenter->Show({0, 0, kWidth, kHeight}));

  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&exposed);
  long sentBefore = Sent();
  ASSERT_TRUE(presenter->Show({0, 0, 0, 0}));
  EXPECT_EQ(Sent() - sentBefore, 640L * 480);

  SDL_SetWindowSize(window, 800, 480);
  SDL_PumpEvents();
  sentBefore = Sent();
  ASSERT_TRUE(presenter->Show({0, 0, 0, 0}));
  EXPECT_EQ(Sent() - sentBefore, 800L * 480);
  // 80 columns of black bar each side, the canvas between them.
  EXPECT_EQ(WindowPixel(79, 240), 0u);
  EXPECT_EQ(WindowPixel(80, 240), 0xffffffu);
  EXPECT_EQ(WindowPixel(719, 240), 0xffffffu);
  EXPECT_EQ(WindowPixel(720, 240), 0u);
  EXPECT_FALSE(presenter->Show({0, 0, 0, 0}));
}

}  // namespace
