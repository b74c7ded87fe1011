#include "ScanRecorder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "Diagnostics.h"
#include "OutputFile.h"
#include "QuotedInput.h"
#include "Script.h"

namespace platform {
namespace {

// As many digits as a float needs to come back as the same float.
std::string Coordinate(f32 value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

}  // namespace

ScanRecorder::ScanRecorder(std::unique_ptr<std::ostream> output,
                           std::string outputName, const std::string& header) {
  out = std::move(output);
  name = std::move(outputName);
  size_t start = 0;
  while (start < header.size()) {
    size_t end = header.find('\n', start);
    if (end == std::string::npos) end = header.size();
    *out << "# " << header.substr(start, end - start) << "\n";
    start = end + 1;
  }
  Flush();
}

std::unique_ptr<ScanRecorder> ScanRecorder::Create(const std::string& path,
                                                   const std::string& header,
                                                   std::string& error) {
  // Opened first without blocking, so that a FIFO nobody reads is refused
  // instead of waited on; held open meanwhile, its reader stays and the
  // stream's own open finds it at once.
  const int probe = OutputFile::Open(path, error);
  if (probe < 0) return nullptr;
  auto file = std::make_unique<std::ofstream>(
      path, std::ios::out | std::ios::trunc | std::ios::binary);
  const int saved = errno;
  close(probe);
  if (!*file) {
    error = std::strerror(saved);
    return nullptr;
  }
  return std::make_unique<ScanRecorder>(std::move(file), path, header);
}

void ScanRecorder::Seed(unsigned seed) {
  *out << "0 seed " << seed << "\n";
  Flush();
}

void ScanRecorder::Remote(long frame, const RemoteScan& scan) {
  if (scan.connected != connected) {
    connected = scan.connected;
    Line(frame, connected ? "remote on" : "remote off");
  }
  if (!scan.pointerOn && pointerOn) {
    Line(frame, "pointer off");
  } else if (scan.pointerOn &&
             (!pointerOn || scan.x != pointerX || scan.y != pointerY)) {
    Line(frame, "pointer " + Coordinate(scan.x) + " " + Coordinate(scan.y));
  }
  pointerOn = scan.pointerOn;
  pointerX = scan.x;
  pointerY = scan.y;
  Buttons(frame, false, scan.down, scan.held, remoteHeld);
  Flush();
}

void ScanRecorder::Pad(long frame, u32 down, u32 held) {
  Buttons(frame, true, down, held, padHeld);
  Flush();
}

// A replay's scan reads down = what went down in this frame's lines and
// held = what its lines hold plus that. So a button down is a press, or a
// tap where the replay holds it already (let go and pressed again between
// two scans); a button the replay holds and the scan does not is released.
// A button held but neither down nor held before cannot come from a scan,
// and is pressed so that at least the hold carries on.
void ScanRecorder::Buttons(long frame, bool gameCube, u32 down, u32 held,
                           u32& replayHeld) {
  for (int bit = 0; bit < 32; ++bit) {
    u32 mask = 1u << bit;
    const char* button = Script::ButtonName(gameCube, mask);
    if (!button) continue;
    const char* verb = nullptr;
    if (down & mask) {
      verb = replayHeld & mask ? "tap" : "press";
    } else if ((replayHeld & mask) && !(held & mask)) {
      verb = "release";
    } else if ((held & mask) && !(replayHeld & mask)) {
      verb = "press";
    }
    if (verb) Line(frame, std::string(verb) + " " + button);
  }
  replayHeld = held;
}

void ScanRecorder::Line(long frame, const std::string& text) {
  *out << frame << " " << text << "\n";
}

void ScanRecorder::Flush() {
  out->flush();
  if (!*out) failed = true;
}

bool ScanRecorder::Finish(long frame) {
  if (finished) return !failed;
  finished = true;
  *out << frame << " end\n";
  Flush();
  if (auto* file = dynamic_cast<std::ofstream*>(out.get())) {
    file->close();
    if (file->fail()) failed = true;
  }
  if (failed) {
    Diagnostics::Say("the recording %s is incomplete",
                     QuotedInput::Escaped(name).c_str());
  }
  return !failed;
}

}  // namespace platform
