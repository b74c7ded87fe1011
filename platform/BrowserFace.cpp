#include "BrowserFace.h"

#include <emscripten.h>

#include <cstdio>

#include "Diagnostics.h"
#include "KitCanvas.h"

namespace platform {
namespace {

// A display faster than 60 Hz gives animation frames sooner than the
// console's retrace comes; those are let pass. A quarter of a period of
// slack keeps a 60 Hz display from losing frames to a late one.
constexpr double kFramePeriodMs = 1000.0 / 60;
constexpr double kFrameSlackMs = kFramePeriodMs / 4;

constexpr double kTicksPerMs = TB_TICKS_PER_SECOND / 1000.0;

// Hands the page back to the browser and returns at the first animation
// frame whose time is earliest or later, with that time.
EM_ASYNC_JS(double, WaitForAnimationFrameFrom, (double earliest), {
  let time;
  do {
    time = await new Promise(requestAnimationFrame);
  } while (time < earliest);
  return time;
});

// Hands the page back to the browser until the moment due (or a little
// later, as timers fire), and returns the time then.
EM_ASYNC_JS(double, WaitForTime, (double due), {
  var delay = due - performance.now();
  if (delay > 0) {
    await new Promise(function(resolve) { setTimeout(resolve, delay); });
  }
  return performance.now();
});

// Puts the part x, y, w, h of width x height pixels, R, G, B, A bytes each,
// on the page's canvas, straight from the wasm memory.
EM_JS(void, PutPixelsOnCanvas,
      (const void* rgba, int width, int height, int x, int y, int w, int h), {
        var canvas = Module['canvas'];
        if (!canvas.faceContext) canvas.faceContext = canvas.getContext('2d');
        var pixels =
            new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
        canvas.faceContext.putImageData(new ImageData(pixels, width, height), 0,
                                        0, x, y, w, h);
      });

// The page's hook for each frame shown: its number (0 is the start-up
// screen), how long its work took and how many frames so far changed the
// canvas.
EM_JS(void, ReportFrameShown, (double number, double workMs, double painted), {
  if (Module['onFrameShown']) Module['onFrameShown'](number, workMs, painted);
});

}  // namespace

// A page cannot move the mouse, so a typed key holds the pointer on its key
// until the mouse moves.
BrowserFace::BrowserFace(std::string pageTitle)
    : title(std::move(pageTitle)),
      input(State(), {false, SdlInput::kUntilMouseLeads, false}) {}

BrowserFace::~BrowserFace() {
  audioOut.reset();
  KitCanvas::Forget(renderer);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (canvas) SDL_FreeSurface(canvas);
}

bool BrowserFace::Open() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  frameStart = emscripten_get_now();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Diagnostics::Say("cannot use the page's canvas: %s", SDL_GetError());
    return false;
  }
  // Not resizable: the page sizes the canvas on the screen, SDL keeps its
  // 640 x 480 pixels and scales the pointer back to them.
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                            SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
  if (window) {
    canvas = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32,
                                            SDL_PIXELFORMAT_BGR888);
  }
  if (canvas) renderer = SDL_CreateSoftwareRenderer(canvas);
  if (!renderer) {
    Diagnostics::Say("cannot use the page's canvas: %s", SDL_GetError());
    return false;
  }
  // As in the headless face: nothing else draws on the canvas, so the kit
  // blends and copies its upright sprites there itself, with the same
  // rounding, and skips SDL's call overhead per sprite.
  KitCanvas::Name(renderer, canvas);
  // The screen is black until the first Flush.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_StartTextInput();
  return true;
}

// The canvas surface's words hold an unused byte, B, G, R from the high
// byte down, which on wasm's little-endian memory are the bytes R, G, B and
// the unused one: the page wants R, G, B, A, so only that byte is set
// opaque. SDL's own conversion and window surface take two general passes
// that cost as much as drawing the frame. Only the
// rectangle that changed since the last frame painted is converted and put
// on the page (the spiral changes a part of the keypad), all of it the
// first time, as the page's canvas starts see-through.
void BrowserFace::Present() {
  SDL_RenderFlush(renderer);
  const u8* pixels = static_cast<const u8*>(canvas->pixels);
  const SDL_Rect& bound = ChangedBound();
  CanvasScaler::Part part = shownCanvas.Changed(
      pixels, canvas->pitch, {bound.x, bound.y, bound.w, bound.h});
  if (painted == 0) part = {0, 0, kWidth, kHeight};
  if (part.w == 0) return;
  shown.resize(static_cast<size_t>(kWidth) * kHeight);
  for (int y = part.y; y < part.y + part.h; ++y) {
    const u32* from = reinterpret_cast<const u32*>(pixels + y * canvas->pitch);
    u32* to = &shown[static_cast<size_t>(y) * kWidth];
    for (int x = part.x; x < part.x + part.w; ++x) {
      to[x] = 0xff000000u | from[x];
    }
  }
  PutPixelsOnCanvas(shown.data(), kWidth, kHeight, part.x, part.y, part.w,
                    part.h);
  ++painted;
  paintedThisFrame = true;
}

// The canvas keeps its picture by itself, so a frame drawn as the one on
// screen and an idle retrace only wait. Every frame flushed counts as
// shown to the page and to the shell, painted or not.
void BrowserFace::Retrace(bool flushed) {
  if (flushed) {
    input.Shown(State().PendingDraws());
    ReportFrameShown(static_cast<double>(flushes++),
                     emscripten_get_now() - frameStart,
                     static_cast<double>(painted));
  }
  PlayAudio();
  WaitForRetrace();
  frameStart = emscripten_get_now();
  input.TakeEvents();
  UpdatePointer();
}

// A frame that painted the canvas waits for the browser's next animation
// frame, which shows it in step with the display. A frame that painted
// nothing has nothing to show, and asking for an animation frame all the
// same costs the browser a frame of its own rendering pipeline sixty times
// a second (in headless Chromium an empty requestAnimationFrame loop took
// 7% of a core, a 16 ms timer 1.4%, a static page 0.5%), so it waits on a
// timer for the next 60th of a second instead. The timer's retraces stay
// on their grid of 60ths, late wake-ups not added up, so that the program
// still sees 60 of them a second; one more than a period late starts the
// grid anew, without a burst to catch up.
void BrowserFace::WaitForRetrace() {
  if (paintedThisFrame) {
    paintedThisFrame = false;
    lastFrameAt =
        WaitForAnimationFrameFrom(lastFrameAt + kFramePeriodMs - kFrameSlackMs);
    return;
  }
  double due = lastFrameAt + kFramePeriodMs;
  double now = WaitForTime(due);
  lastFrameAt = now - due < kFramePeriodMs ? due : now;
}

u64 BrowserFace::Ticks() {
  return static_cast<u64>(emscripten_get_now() * kTicksPerMs);
}

// Making the page's audio context took some 60 ms, a fifth of the start-up,
// so the device is opened only once the first picture of the frame loop is
// shown, where a few frames' pause goes unseen (it is the maker's still
// splash). Browsers start its sound at the user's first
// gesture; until then the mixer's blocks wait, silently.
void BrowserFace::OnAudioInit() { audioWanted = true; }

// Once open, the output plays the DMA at the retraces itself while the
// mixer's silence lets its audio context go.
void BrowserFace::PlayAudio() {
  if (audioOut) {
    std::string unused;  // an open page's output does not fail
    audioOut->PlayOnFrameClock(unused);
    return;
  }
  if (!audioWanted || flushes < 2) return;
  audioOut = SdlAudioOut::OpenOrSay(State().Audio(), "no sound");
  if (!audioOut) audioWanted = false;  // once is enough to say so
}

void BrowserFace::UpdatePointer() {
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  bool inside = SDL_GetMouseFocus() == window && x >= 0 && y >= 0 &&
                x < kWidth && y < kHeight;
  input.UpdatePointer(inside, {x, y});
}

BrowserFace* UseBrowserFace(const std::string& title) {
  BrowserFace* face = new BrowserFace(title);
  InstallFace(face);
  if (face->Open()) return face;
  InstallFace(nullptr);
  return nullptr;
}

}  // namespace platform
