// The real main of numora, the desktop shell: reads the command line, picks
// the face of the platform layer (the one place faces are chosen), tells it
// the window's title and what typed keys mean, and hands over to the program.

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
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
#include "QuotedInput.h"
#include "SameFile.h"
#include "ScanRecorder.h"
#include "StopSignal.h"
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

// A run asked to stop from outside has ended through its normal end, its
// outputs finished; the status tells it from a normal end, as the shell
// tells a run killed by that signal.
void EndAskedToStop(int signal) { std::exit(128 + signal); }

// A reader that went away is a write that failed, seen and reported with
// the outputs, not a death by SIGPIPE that loses the other outputs' ends.
void TakeStopRequests() {
  platform::StopSignal::Catch(EndAskedToStop);
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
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
  const std::string clash =
      desktop::SameFile::FirstClash(desktop::SameFile::Of(commandLine));
  if (!clash.empty()) {
    std::fprintf(stderr, "numora: %s\n", clash.c_str());
    return 2;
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
      std::fprintf(
          stderr, "numora: cannot write the recording %s: %s\n",
          platform::QuotedInput::Escaped(commandLine.RecordPath()).c_str(),
          error.c_str());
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
  // Only now: until the frame loop polls them, a stop request must end the
  // process at once (a script read from a terminal, a FIFO's open), and
  // there is nothing to finish yet.
  TakeStopRequests();
  return NumoraMain();
}
