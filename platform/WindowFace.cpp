#include "WindowFace.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace platform {
namespace {

constexpr auto kFramePeriod = std::chrono::nanoseconds(1000000000 / 60);

u32 RemoteButtonOfKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_HOME:
    case SDLK_ESCAPE: return WPAD_BUTTON_HOME;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: return WPAD_BUTTON_A;
    case SDLK_b: return WPAD_BUTTON_B;
    case SDLK_1: return WPAD_BUTTON_1;
    case SDLK_2: return WPAD_BUTTON_2;
    case SDLK_PLUS:
    case SDLK_KP_PLUS: return WPAD_BUTTON_PLUS;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return WPAD_BUTTON_MINUS;
    case SDLK_UP: return WPAD_BUTTON_UP;
    case SDLK_DOWN: return WPAD_BUTTON_DOWN;
    case SDLK_LEFT: return WPAD_BUTTON_LEFT;
    case SDLK_RIGHT: return WPAD_BUTTON_RIGHT;
    default: return 0;
  }
}

}  // namespace

WindowFace::WindowFace() : start(Clock::now()), nextFrame(Clock::now()) {}

WindowFace::~WindowFace() {
  audioOut.reset();
  if (canvas) SDL_DestroyTexture(canvas);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowFace::Open() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "numora: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  videoStarted = true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  window = SDL_CreateWindow("Numora", SDL_WINDOWPOS_CENTERED,
                            SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "numora: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  renderer = SDL_CreateRenderer(
      window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                      SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "numora: cannot draw in the window: %s\n",
                 SDL_GetError());
    return false;
  }
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  if (SDL_RenderTargetSupported(renderer)) {
    canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                               SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
  }
  if (canvas) SDL_SetRenderTarget(renderer, canvas);
  // The screen is black until the first Flush.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  return true;
}

void WindowFace::Present() {
  if (!canvas) {
    SDL_RenderPresent(renderer);
    return;
  }
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  SDL_SetRenderTarget(renderer, canvas);
}

// Idling shows the last picture again, which also repaints a window that
// was covered or resized meanwhile.
void WindowFace::Retrace(bool flushed) {
  if (!flushed && canvas) Present();
  WaitForNextFrame();
  HandleEvents();
  UpdatePointer();
  if (silent) PlaySilentAudio();
}

u64 WindowFace::Ticks() {
  auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(
                     Clock::now() - start).count();
  // 60 750 000 ticks a second are 243 ticks every 4 000 ns.
  u64 ns = static_cast<u64>(elapsed);
  return ns / 4000 * 243 + ns % 4000 * 243 / 4000;
}

void WindowFace::OnAudioInit() {
  if (audioOut || silent) return;
  audioOut.reset(new SdlAudioOut(Audio()));
  std::string error;
  if (audioOut->Open(error)) return;
  audioOut.reset();
  silent = true;
  silentStart = Clock::now();
  std::fprintf(stderr, "numora: no sound device (%s); going on in silence\n",
               error.c_str());
}

void WindowFace::HandleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: std::exit(0);
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
          if (event.type == SDL_MOUSEBUTTONDOWN) {
            Remote(0).Press(WPAD_BUTTON_A);
          } else {
            Remote(0).Release(WPAD_BUTTON_A);
          }
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (!event.key.repeat) {
          HandleKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
        }
        break;
      case SDL_WINDOWEVENT:
        // A button let go in another window must not stay held here.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          Remote(0).Release(~0u);
        }
        break;
      default: break;
    }
  }
}

void WindowFace::HandleKey(SDL_Keycode key, bool down) {
  u32 button = RemoteButtonOfKey(key);
  if (!button) return;
  if (down) {
    Remote(0).Press(button);
  } else {
    Remote(0).Release(button);
  }
}

// The logical mapping belongs to the window, not to the canvas, so the
// mouse is converted with the window as the render target.
void WindowFace::UpdatePointer() {
  int wx = 0;
  int wy = 0;
  bool inWindow = SDL_GetMouseFocus() == window;
  SDL_GetMouseState(&wx, &wy);
  if (canvas) SDL_SetRenderTarget(renderer, nullptr);
  float lx = 0;
  float ly = 0;
  SDL_RenderWindowToLogical(renderer, wx, wy, &lx, &ly);
  if (canvas) SDL_SetRenderTarget(renderer, canvas);
  bool inside = inWindow && lx >= 0 && ly >= 0 && lx < kWidth && ly < kHeight;
  SetPointer(inside, inside ? static_cast<f32>(static_cast<int>(lx)) : 0,
             inside ? static_cast<f32>(static_cast<int>(ly)) : 0);
}

// Without a device the DMA still finishes its blocks in real time.
void WindowFace::PlaySilentAudio() {
  auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
                     Clock::now() - silentStart).count();
  u64 due = static_cast<u64>(elapsed) * 48 / 1000;
  if (due <= silentFramesPlayed) return;
  u64 frames = due - silentFramesPlayed;
  silentFramesPlayed = due;
  // After a long stall, do not fire a storm of completions.
  if (frames > 48000) frames = 48000;
  Audio().Play(nullptr, static_cast<size_t>(frames));
}

// Vsync may be honoured, ignored (Xvfb, the software renderer) or run at a
// faster display's rate: the first frames tell which, and from then on the
// face either trusts the vsync or sleeps to the next 60th of a second.
void WindowFace::WaitForNextFrame() {
  constexpr int kProbeFrames = 30;
  Clock::time_point now = Clock::now();
  if (probedFrames < kProbeFrames) {
    if (probedFrames == 0) probeStart = now;
    if (++probedFrames == kProbeFrames) {
      auto average = (now - probeStart) / (kProbeFrames - 1);
      sleepPacing = average < kFramePeriod * 9 / 10;
      nextFrame = now;
    }
    return;
  }
  if (!sleepPacing) return;
  nextFrame += kFramePeriod;
  if (nextFrame < now - kFramePeriod) nextFrame = now;
  if (nextFrame > now) std::this_thread::sleep_until(nextFrame);
}

bool UseWindowFace() {
  WindowFace* face = new WindowFace;
  InstallFace(face);
  if (face->Open()) return true;
  InstallFace(nullptr);
  return false;
}

}  // namespace platform
