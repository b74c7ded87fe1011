// The headless virtual console from the outside, as the desktop shell, the
// tests and the benchmarks see it: choosing the face, scripted input, the
// draw trace, screenshots and the played audio. The face itself is
// HeadlessFace; nothing here needs to know its members.
//
// The program itself never includes this header; only the shell, the tests
// and the benchmarks do. Programs that link the layer's default face choice
// (HeadlessDefault.cpp) get the headless face with default options
// (no script, no frame limit, no output files) when nothing chose a face,
// which is what unit tests want.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Console.h"
#include "Face.h"

namespace platform {

// Everything the headless console is told from the command line.
struct HeadlessOptions {
  std::string scriptPath;  // "" none, "-" standard input
  long frames = -1;        // stop after this many frames; -1 never
  struct Shot {
    long frame;
    std::string path;
  };
  std::vector<Shot> screenshots;
  std::string tracePath;  // JSON lines, one object per frame
  // What the shell writes on standard output during the run, named in the
  // message when it could not all be written; empty when it writes nothing.
  std::string standardOutput;
  std::string audioOutPath;  // WAV of what the DMA played
  // Keep every played frame for PlayedAudio: what tests want, and 192 kB
  // for every second of virtual time, so runs of the program do without.
  bool keepPlayedAudio = true;
  unsigned seed = 1;  // random seed, set when the program sets up video
  // Said outright on the command line. A script's own seed and end line
  // stand in for a seed and a frame limit that were not.
  bool seedGiven = false;
  bool framesGiven = false;
};

// Picks the headless face before the program starts; the face is made once
// and the functions below use it from then on. Returns false (with a
// message on standard error) when a headless output cannot be prepared or
// the script is refused (FILE:LINE: reason). Calling it again restarts the
// virtual console: clock, input, DMA and outputs start afresh (pictures
// already decoded stay usable).
//
// Screenshot paths are checked here too (their folder must exist and be
// writable), though the files are written only at their frames. However
// the run ends, an output that could not be written completely (a failed
// write, a screenshot of a frame never shown, --print-display to a full or
// closed standard output) is named on standard error and the process ends
// with kOutputLostStatus (Face.h) instead of the status it was ending with.
bool UseHeadlessFace(const HeadlessOptions& options);

namespace headless {

// Frame numbering: the first Flush shows frame 0 (the start-up picture);
// every later retrace (Flush or VIDEO_WaitVSync) is the next frame. During
// frame N of the frame loop FrameNumber() returns N.
long FrameNumber();

// Draws made since the last retrace, in drawing order.
const std::vector<DrawRecord>& PendingDraws();

// Pixels of the picture the latest Flush showed, 640 x 480 RGBA, rows top
// to bottom, opaque (alpha 255) as a screen is; empty before the first Flush.
// They are copied out of the canvas only for callers who ask: from the first
// call on, every Flush keeps its picture here. A first call after the next
// frame's first draw finds that picture gone and returns an empty vector.
const std::vector<u8>& ShownPixels();

// Writes a PNG of the picture the latest Flush showed; false on failure or
// when that picture is gone (see ShownPixels). Does not ask for later ones.
bool SaveShownPixels(const std::string& path);

// Input, applied to what the next WPAD_ReadPending / PAD_ScanPads reads.
// Scripts are compiled into these calls.
void SetPointer(f32 x, f32 y);
void SetPointerOff();
void SetRemoteConnected(bool connected);
void PressRemote(u32 mask);  // down at the next read, held until released
void ReleaseRemote(u32 mask);
void TapRemote(u32 mask);  // down and held in the next read only
void PressPad(u16 mask);
void ReleasePad(u16 mask);
void TapPad(u16 mask);

// Number of controller scans (WPAD_ReadPending plus PAD_ScanPads) so far.
long ScanCount();

// Audio: completes the block the DMA is playing now, as if its last frame
// had just played (the completion function runs on the calling thread).
// Does nothing when no DMA is running. Every played frame is kept, unless
// the run's options say otherwise.
void CompleteDMABlock();
const std::vector<u32>& PlayedAudio();
bool IsDMARunning();

// Called at every retrace with the frame just shown and its draws, before
// the records are forgotten.
void SetFrameObserver(
    std::function<void(long frame, const std::vector<DrawRecord>& draws)>
        observer);

}  // namespace headless
}  // namespace platform
