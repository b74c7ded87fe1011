// The real main of numora, the desktop shell: reads the command line, picks
// the face of the platform layer (the one place faces are chosen), tells it
// the window's title and what typed keys mean, and hands over to the program.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DesktopShell.h"
#include "DisplayWatch.h"
#include "NumoraMain.h"
#include "HeadlessConsole.h"
#include "HostSystem.h"
#include "KeyboardKeypad.h"
#include "PictureFailure.h"
#include "Diagnostics.h"
#include "ScanRecorder.h"
#include "WindowFace.h"

namespace {

constexpr const char* kWindowTitle = "Numora";

void PrintDisplayChanges(long frame,
                         const std::vector<platform::DrawRecord>& draws) {
  static desktop::DisplayWatch display;
  if (!display.Changed(draws)) return;
  std::printf("%ld\t%s\n", frame, display.Text().c_str());
  std::fflush(stdout);
}

// A closed standard stream would hand its number to the next file opened (a
// trace opened on descriptor 1 would receive the display lines). Each
// closed one is held by the null device opened the other way round, so that it
// still behaves as closed: reading standard input or writing standard
// output fails, and the failure is seen.
void KeepStandardStreamsTaken() {
  for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
    if (platform::HostSystem::DescriptorOpen(stream)) continue;
    const int held = open(platform::HostSystem::NullDevice(),
                          stream == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (held != stream && held >= 0) close(held);
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::Diagnostics::SetProgramName("numora");
  KeepStandardStreamsTaken();
  platform::HostSystem::UseBinaryStandardStreams();
  desktop::CommandLine commandLine;
  commandLine.Parse(argc, argv);
  switch (commandLine.GetAction()) {
    case desktop::CommandLine::kHelp:
      std::fputs(desktop::CommandLine::Usage(), stdout);
      return 0;
    case desktop::CommandLine::kVersion:
      std::fputs(desktop::CommandLine::Version(), stdout);
      return 0;
    case desktop::CommandLine::kRefuse:
      std::fprintf(stderr, "numora: %s (try --help)\n",
                   commandLine.Error().c_str());
      return 2;
    case desktop::CommandLine::kRun: break;
  }
  // Refused before any face opens, so no window comes and goes for nothing.
  std::unique_ptr<platform::ScanRecorder> recorder;
  if (!commandLine.RecordPath().empty()) {
    std::string error;
    recorder = platform::ScanRecorder::Create(
        commandLine.RecordPath(),
        "A session recorded by numora --record; replay it with\n"
        "numora --headless --script " +
            commandLine.RecordPath(),
        error);
    if (!recorder) {
      std::fprintf(stderr, "numora: cannot write the recording %s: %s\n",
                   commandLine.RecordPath().c_str(), error.c_str());
      return 2;
    }
  }
  if (commandLine.Headless()) {
    if (!platform::UseHeadlessFace(commandLine.Options())) return 2;
    if (commandLine.PrintDisplay()) {
      platform::headless::SetFrameObserver(PrintDisplayChanges);
    }
  } else if (!desktop::DesktopShell::Open(kWindowTitle)) {
    return 1;
  }
  platform::CurrentFace().State().SetTypedKeyMap(
      desktop::KeyboardKeypad::Map());
  platform::CurrentFace().State().SetIdleHandler(
      desktop::PictureFailure::Explain);
  if (recorder) {
    platform::CurrentFace().State().SetRecorder(std::move(recorder));
    platform::Face::FinishOutputsAtExit();
  }
  return NumoraMain();
}
