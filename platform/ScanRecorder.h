// Writes what a program read from its controllers as a headless script, so
// that a session in the window can be replayed frame for frame headless.
//
// The face hands it, at every controller scan, the state the program is
// about to read, together with the frame number that the headless console
// would give that scan; it writes only what changed since the previous scan
// of the same controller, in the script language Script parses. Down and
// held are reproduced exactly: a button that goes down while the replay
// holds it already is written as a tap, one let go as a release. Lines are
// flushed at each scan that wrote one, so a session that crashes keeps what
// came before. It deliberately knows nothing of what the buttons mean, nor
// of where the input came from (mouse, keyboard, controller): only what a
// scan took in. A controller scanned twice in one frame cannot be told
// apart in a script; a replay applies both scans' changes before the first.
//
// What the face calls is virtual only so that a program that never records
// (the browser page) links none of the recorder: the face reaches it
// through its table, which only Create's construction brings in, and with
// it the file streams, some 28 kB of the page's compressed download.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "Console.h"

namespace platform {

class ScanRecorder {
 public:
  // What a scan of the remote on channel 0 took in.
  struct RemoteScan {
    bool connected;
    bool pointerOn;
    f32 x;
    f32 y;
    u32 down;
    u32 held;
  };

  // header: what the shell says of the recording (how to replay it), written
  // first, each of its lines as a comment.
  ScanRecorder(std::unique_ptr<std::ostream> out, std::string name,
               const std::string& header);
  virtual ~ScanRecorder() = default;

  // Creates (or empties) the file; nullptr with the reason in error when it
  // cannot be written. Called by the shell before any face opens.
  static std::unique_ptr<ScanRecorder> Create(const std::string& path,
                                              const std::string& header,
                                              std::string& error);

  // The seed the run's random numbers come from; called by a recording
  // face when the program sets up video, before the first scan.
  virtual void Seed(unsigned seed);

  // Called by the face at each scan, after it took the input in.
  virtual void Remote(long frame, const RemoteScan& scan);
  virtual void Pad(long frame, u32 down, u32 held);

  // Writes the end line for the frame that was not reached and closes the
  // output. False when anything could not be written; then
  // the reason is on standard error. Called once, when the program ends.
  virtual bool Finish(long frame);

 private:
  void Buttons(long frame, bool gameCube, u32 down, u32 held, u32& replayHeld);
  void Line(long frame, const std::string& text);
  void Flush();

  std::unique_ptr<std::ostream> out;
  std::string name;
  bool failed = false;
  bool finished = false;

  // What a replay has established so far, from the lines written: a
  // console just switched on.
  bool connected = true;
  bool pointerOn = false;
  f32 pointerX = 0;
  f32 pointerY = 0;
  u32 remoteHeld = 0;
  u32 padHeld = 0;
};

}  // namespace platform
