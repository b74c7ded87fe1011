// The headless virtual console: a 640 x 480 canvas the kit draws on, with
// SDL's software renderer on it made only for a draw the kit leaves to SDL,
// a clock that advances one frame period per retrace, scripted input, a
// virtual audio DMA, and the run's outputs (trace, screenshots, played
// audio, the frame limit).
//
// Everything it does depends only on what the program draws and on the
// options, so the same run gives the same pixels and files every time. It
// deliberately needs no display and no sound card.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "Face.h"
#include "HeadlessConsole.h"
#include "Script.h"
#include "TraceWriter.h"
#include "WavWriter.h"

namespace platform {

class HeadlessFace : public Face {
 public:
  using Observer =
      std::function<void(long frame, const std::vector<DrawRecord>& draws)>;

  HeadlessFace();
  ~HeadlessFace() override;

  // Prepares a run: back to a console just switched on, with these options.
  // False (with the reason on standard error) when an output file cannot be
  // created or the script is refused.
  bool Start(const HeadlessOptions& options);

  SDL_Renderer* Renderer() override;
  const CanvasBlend::Canvas* Canvas() override;
  void OnInitVideo() override;
  void Present() override;
  void Retrace(bool flushed) override;
  u64 Ticks() override {
    return static_cast<u64>(retraces) * TB_TICKS_PER_FRAME;
  }

  long FrameNumber() const { return retraces; }
  // Copying the shown picture out of the canvas costs as much as drawing a
  // frame, so it is done only for callers who ask: the first call copies
  // the latest Flush while the canvas still holds it, and from then on
  // every Flush copies its picture.
  const std::vector<u8>& ShownPixels();
  bool SaveShownPixels(const std::string& path);
  const std::vector<u32>& PlayedAudio() const { return played; }
  void CompleteDMABlock();
  void SetObserver(Observer newObserver) { observer = std::move(newObserver); }

  // Closes the output files; run from exit() whichever way the run ends.
  // False (each lost output named on standard error) when an output could
  // not be written completely: a write failed, or a screenshot's frame was
  // never shown.
  bool Finish();
  // Its files and then the recording, each tried whatever the other gave.
  bool FinishOutputs() override;

 protected:
  void BeforeCanvasChanges() override { canvasIsShown = false; }
  void ClearCanvas(wsp::GXColor colour) override;

  static constexpr u32 kAudioFramesPerRetrace = 48000 / 60;

 private:
  static u64 MostAudioFrames(long frameLimit);
  void CopyShownPixels();
  void PlayAudio(size_t frames);
  void TakeScreenshots(long frame);
  void ApplyScript(long frame);

  std::vector<u32> canvasWords;
  CanvasBlend::Canvas canvas{};
  // Made on the canvas's words when the kit first asks for the renderer.
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  HeadlessOptions options;
  Script script;
  size_t nextEvent = 0;
  long retraces = 0;
  long scansBefore = 0;
  std::vector<u8> shown;
  bool shownIsCurrent = false;  // shown holds the latest Flush's picture
  bool canvasIsShown = false;   // the canvas still holds it
  bool shownWanted = false;     // someone reads shown: copy at every Flush
  std::vector<u32> played;
  std::vector<u32> chunk;
  std::vector<bool> shotTaken;
  TraceWriter trace;
  WavWriter wav;
  Observer observer;
  bool outputLost = false;  // a screenshot could not be written
  bool finished = true;
};

}  // namespace platform
