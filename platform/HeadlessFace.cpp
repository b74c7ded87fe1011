#include "HeadlessFace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Console.h"
#include "Diagnostics.h"
#include "ImageData.h"
#include "OutputFile.h"
#include "PngWriter.h"
#include "QuotedInput.h"

namespace platform {
namespace {

// Whether a file could be written at path later in the run, found without
// making it now: a missing folder, a folder in the way or a place that may
// not be written to is refused before anything starts.
bool CanWriteLater(const std::string& path, std::string& why) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      why = "it is a folder";
      return false;
    }
    // Opened at its frame, a FIFO nobody reads would fail then; refused
    // now, while nothing has started.
    if (S_ISFIFO(info.st_mode)) {
      const int probe = OutputFile::Open(path, why);
      if (probe < 0) return false;
      close(probe);
      return true;
    }
    if (access(path.c_str(), W_OK) == 0) return true;
    why = std::strerror(errno);
    return false;
  }
  if (errno != ENOENT) {
    why = std::strerror(errno);
    return false;
  }
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  if (stat(folder.c_str(), &info) != 0 ||
      access(folder.c_str(), W_OK | X_OK) != 0) {
    why = std::strerror(errno);
    return false;
  }
  return true;
}

std::string Shown(const std::string& path) {
  return QuotedInput::Escaped(path);
}

}  // namespace

// The screen is black until the first Flush.
HeadlessFace::HeadlessFace()
    : canvasWords(static_cast<size_t>(kWidth) * kHeight, 0),
      canvas{canvasWords.data(), kWidth, kHeight, kWidth} {}

HeadlessFace::~HeadlessFace() {
  Finish();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
}

// The canvas has the textures' colours in the other order, and no alpha
// (SDL's BGR888). Between equal layouts SDL blends with MMX code on x86 and
// with plain C elsewhere, and the two round differently; from a texture
// onto this canvas every processor blends with the same C code, so a run
// gives the same screenshots on x86 and on PowerPC. The kit, which draws
// the upright sprites itself with that C code's rounding, keeps its texels
// in this canvas's order, so its straight copies swap no colours. Nothing
// else draws on the canvas, and the renderer keeps the whole surface as
// drawing space, so the kit may draw on it itself.
SDL_Renderer* HeadlessFace::Renderer() {
  if (renderer) return renderer;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  surface = SDL_CreateRGBSurfaceWithFormatFrom(canvasWords.data(), kWidth,
                                               kHeight, 32, kWidth * 4,
                                               SDL_PIXELFORMAT_BGR888);
  if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Diagnostics::Say("cannot set up the headless renderer: %s", SDL_GetError());
    std::abort();
  }
  return renderer;
}

const CanvasBlend::Canvas* HeadlessFace::Canvas() {
  if (renderer) SDL_RenderFlush(renderer);
  return &canvas;
}

// As SDL's clear of this canvas: the colour, and 0 in the unused byte.
void HeadlessFace::ClearCanvas(wsp::GXColor colour) {
  if (renderer) SDL_RenderFlush(renderer);
  CanvasBlend::Fill(canvas, static_cast<u32>(colour.r) | colour.g << 8 |
                                static_cast<u32>(colour.b) << 16);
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
  for (const HeadlessOptions::Shot& shot : newOptions.screenshots) {
    std::string why;
    if (!CanWriteLater(shot.path, why)) {
      Diagnostics::Say("cannot write the screenshot %s: %s",
                       Shown(shot.path).c_str(), why.c_str());
      return false;
    }
  }
  // The run's length, which bounds its audio, is known only now that the
  // script's end line is read.
  HeadlessOptions run = newOptions;
  if (newScript.HasSeed() && !run.seedGiven) run.seed = newScript.Seed();
  // The end line is the frame the session did not reach.
  long last = newScript.EndFrame() - 1;
  if (newScript.EndFrame() >= 0 && (!run.framesGiven || last < run.frames)) {
    run.frames = last;
  }
  if (!run.tracePath.empty() && !trace.Open(run.tracePath)) {
    Diagnostics::Say("cannot write the trace %s: %s",
                     Shown(run.tracePath).c_str(), trace.Failure().c_str());
    return false;
  }
  if (!run.audioOutPath.empty() &&
      !wav.Open(run.audioOutPath, MostAudioFrames(run.frames))) {
    Diagnostics::Say("cannot write the audio %s: %s",
                     Shown(run.audioOutPath).c_str(), wav.Failure().c_str());
    trace.Close();
    return false;
  }
  options = run;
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
  outputLost = false;
  finished = false;
  ClearCanvas({0, 0, 0, 255});
  return true;
}

// The program seeds its random numbers from the calendar time just before
// it sets up video; re-seeding here makes every headless run draw the same.
void HeadlessFace::OnInitVideo() {
  RAND_Seed(options.seed);
  State().RecordSeed(options.seed);
}

void HeadlessFace::Present() {
  if (renderer) SDL_RenderFlush(renderer);
  canvasIsShown = true;
  shownIsCurrent = false;
  if (shownWanted) CopyShownPixels();
}

void HeadlessFace::CopyShownPixels() {
  if (shownIsCurrent || !canvasIsShown) return;
  shown.resize(canvasWords.size() * 4);
  // The unused byte is whatever the blends left there (SDL's blender
  // lowers it under see-through sprites), though a screen has no alpha:
  // what is shown is opaque.
  u8* to = shown.data();
  for (const u32 word : canvasWords) {
    to[0] = static_cast<u8>(word);
    to[1] = static_cast<u8>(word >> 8);
    to[2] = static_cast<u8>(word >> 16);
    to[3] = 255;
    to += 4;
  }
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
  trace.Write(frame, State().Scans() - scansBefore, State().PendingDraws());
  TakeScreenshots(frame);
  if (observer) observer(frame, State().PendingDraws());
  scansBefore = State().Scans();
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

// A run with a frame limit plays one retrace's audio for each of frames 0
// to the limit; without one it has no bound.
u64 HeadlessFace::MostAudioFrames(long frameLimit) {
  const u64 limit = static_cast<u64>(frameLimit);
  if (frameLimit < 0 || limit >= UINT64_MAX / kAudioFramesPerRetrace - 1)
    return UINT64_MAX;
  return (limit + 1) * kAudioFramesPerRetrace;
}

void HeadlessFace::CompleteDMABlock() {
  u32 left = State().Audio().FramesLeft();
  if (left) PlayAudio(left);
}

void HeadlessFace::PlayAudio(size_t frames) {
  chunk.resize(frames);
  State().Audio().Play(chunk.data(), frames);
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
    errno = 0;
    if (!SaveShownPixels(shot.path)) {
      outputLost = true;
      Diagnostics::Say(
          "cannot write the screenshot %s: %s", Shown(shot.path).c_str(),
          errno ? std::strerror(errno) : "the picture could not be encoded");
    }
  }
}

void HeadlessFace::ApplyScript(long frame) {
  const std::vector<ScriptEvent>& events = script.Events();
  for (; nextEvent < events.size() && events[nextEvent].frame <= frame;
       ++nextEvent) {
    const ScriptEvent& e = events[nextEvent];
    ControllerState& buttons = e.gameCube ? State().Pad() : State().Remote(0);
    switch (e.kind) {
      case ScriptEvent::kPointer: State().SetPointer(true, e.x, e.y); break;
      case ScriptEvent::kPointerOff: State().SetPointer(false, 0, 0); break;
      case ScriptEvent::kRemoteOff: State().SetRemoteConnected(false); break;
      case ScriptEvent::kRemoteOn: State().SetRemoteConnected(true); break;
      case ScriptEvent::kPress: buttons.Press(e.mask); break;
      case ScriptEvent::kRelease: buttons.Release(e.mask); break;
      case ScriptEvent::kTap: buttons.Tap(e.mask); break;
    }
  }
}

bool HeadlessFace::FinishOutputs() {
  const bool files = Finish();
  return Face::FinishOutputs() && files;
}

bool HeadlessFace::Finish() {
  if (finished) return true;
  finished = true;
  bool complete = !outputLost;
  for (size_t i = 0; i < options.screenshots.size(); ++i) {
    if (!shotTaken[i]) {
      complete = false;
      Diagnostics::Say("frame %ld was never shown; no screenshot %s",
                       options.screenshots[i].frame,
                       Shown(options.screenshots[i].path).c_str());
    }
  }
  if (!trace.Close()) {
    complete = false;
    Diagnostics::Say("cannot write the trace %s: %s",
                     Shown(options.tracePath).c_str(), trace.Failure().c_str());
  }
  if (!wav.Close()) {
    complete = false;
    Diagnostics::Say("cannot write the audio %s: %s",
                     Shown(options.audioOutPath).c_str(),
                     wav.Failure().c_str());
  }
  // Those lines are written by the shell's observer; a full or closed
  // standard output shows here, in the stream's error flag.
  const bool stdoutWritten = std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (!options.standardOutput.empty() && !stdoutWritten) {
    complete = false;
    Diagnostics::Say("cannot write %s to standard output",
                     options.standardOutput.c_str());
  }
  return complete;
}

}  // namespace platform
