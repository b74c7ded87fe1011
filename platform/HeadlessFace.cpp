#include "HeadlessFace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ImageData.h"
#include "PngWriter.h"

namespace platform {

HeadlessFace::HeadlessFace() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The textures' layout, for which SDL has its fast blitters.
  surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32,
                                           wsp::ImageData::kTextureFormat);
  if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    std::fprintf(stderr, "numora: cannot set up the headless renderer: %s\n",
                 SDL_GetError());
    std::abort();
  }
  // The screen is black until the first Flush.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
}

HeadlessFace::~HeadlessFace() {
  Finish();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
}

bool HeadlessFace::Start(const HeadlessOptions& newOptions) {
  Finish();
  Script newScript;
  if (!newOptions.scriptPath.empty()) {
    std::string error;
    if (!newScript.Load(newOptions.scriptPath, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
  }
  if (!newOptions.tracePath.empty() && !trace.Open(newOptions.tracePath)) {
    std::fprintf(stderr, "numora: cannot write the trace %s\n",
                 newOptions.tracePath.c_str());
    return false;
  }
  if (!newOptions.audioOutPath.empty() && !wav.Open(newOptions.audioOutPath)) {
    std::fprintf(stderr, "numora: cannot write the audio %s\n",
                 newOptions.audioOutPath.c_str());
    trace.Close();
    return false;
  }
  options = newOptions;
  script = std::move(newScript);
  ResetCommonState();
  nextEvent = 0;
  retraces = 0;
  scansBefore = 0;
  shown.clear();
  shownIsCurrent = canvasIsShown = shownWanted = false;
  played.clear();
  shotTaken.assign(options.screenshots.size(), false);
  observer = nullptr;
  finished = false;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  return true;
}

// The program seeds rand() from the calendar time just before it sets up
// video; re-seeding here makes every headless run draw the same numbers.
void HeadlessFace::OnInitVideo() { std::srand(options.seed); }

void HeadlessFace::Present() {
  StartFrameIfNeeded();
  SDL_RenderFlush(renderer);
  canvasIsShown = true;
  shownIsCurrent = false;
  if (shownWanted) CopyShownPixels();
}

void HeadlessFace::CopyShownPixels() {
  if (shownIsCurrent || !canvasIsShown) return;
  shown.resize(static_cast<size_t>(kWidth) * kHeight * 4);
  SDL_ConvertPixels(kWidth, kHeight, surface->format->format, surface->pixels,
                    surface->pitch, SDL_PIXELFORMAT_RGBA32, shown.data(),
                    kWidth * 4);
  shownIsCurrent = true;
}

const std::vector<u8>& HeadlessFace::ShownPixels() {
  shownWanted = true;
  CopyShownPixels();
  // Asked first after the canvas moved on: that picture is gone.
  if (!shownIsCurrent) shown.clear();
  return shown;
}

void HeadlessFace::Retrace(bool flushed) {
  long frame = retraces;
  trace.Write(frame, Scans() - scansBefore, PendingDraws());
  TakeScreenshots(frame);
  if (observer) observer(frame, PendingDraws());
  ClearPendingDraws();
  scansBefore = Scans();
  PlayAudio(kAudioFramesPerRetrace);
  if (options.frames >= 0 && frame >= options.frames) {
    // The failure screen idles in VIDEO_WaitVSync: that run failed.
    std::exit(flushed ? 0 : 1);
  }
  ++retraces;
  ApplyScript(retraces);
}

// A screenshot copies the picture once without asking for every later one.
bool HeadlessFace::SaveShownPixels(const std::string& path) {
  CopyShownPixels();
  if (!shownIsCurrent) return false;
  return PngWriter::Write(path, shown, kWidth, kHeight);
}

void HeadlessFace::CompleteDMABlock() {
  u32 left = Audio().FramesLeft();
  if (left) PlayAudio(left);
}

void HeadlessFace::PlayAudio(size_t frames) {
  chunk.resize(frames);
  Audio().Play(chunk.data(), frames);
  if (options.keepPlayedAudio) {
    played.insert(played.end(), chunk.begin(), chunk.end());
  }
  wav.Append(chunk.data(), frames);
}

void HeadlessFace::TakeScreenshots(long frame) {
  for (size_t i = 0; i < options.screenshots.size(); ++i) {
    const HeadlessOptions::Shot& shot = options.screenshots[i];
    if (shot.frame != frame) continue;
    shotTaken[i] = true;
    if (!SaveShownPixels(shot.path)) {
      std::fprintf(stderr, "numora: cannot write the screenshot %s\n",
                   shot.path.c_str());
    }
  }
}

void HeadlessFace::ApplyScript(long frame) {
  const std::vector<ScriptEvent>& events = script.Events();
  for (; nextEvent < events.size() && events[nextEvent].frame <= frame;
       ++nextEvent) {
    const ScriptEvent& e = events[nextEvent];
    ControllerState& buttons = e.gameCube ? Pad() : Remote(0);
    switch (e.kind) {
      case ScriptEvent::kPointer: SetPointer(true, e.x, e.y); break;
      case ScriptEvent::kPointerOff: SetPointer(false, 0, 0); break;
      case ScriptEvent::kRemoteOff: SetRemoteConnected(false); break;
      case ScriptEvent::kRemoteOn: SetRemoteConnected(true); break;
      case ScriptEvent::kPress: buttons.Press(e.mask); break;
      case ScriptEvent::kRelease: buttons.Release(e.mask); break;
      case ScriptEvent::kTap: buttons.Tap(e.mask); break;
    }
  }
}

void HeadlessFace::Finish() {
  if (finished) return;
  finished = true;
  for (size_t i = 0; i < options.screenshots.size(); ++i) {
    if (!shotTaken[i]) {
      std::fprintf(stderr, "numora: frame %ld was never shown; no screenshot %s\n",
                   options.screenshots[i].frame,
                   options.screenshots[i].path.c_str());
    }
  }
  if (!trace.Close()) std::fprintf(stderr, "numora: the trace is incomplete\n");
  if (!wav.Close()) std::fprintf(stderr, "numora: the audio file is incomplete\n");
  std::fflush(stdout);
}

}  // namespace platform
