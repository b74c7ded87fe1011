// The real main of numora, the desktop shell: reads the command line, picks
// the face of the platform layer (the one place faces are chosen), tells it
// the window's title and what typed keys mean, and hands over to the program.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DesktopShell.h"
#include "DisplayText.h"
#include "Entry.h"
#include "HeadlessConsole.h"
#include "KeyboardKeypad.h"

namespace {

constexpr const char* kWindowTitle = "Numora";

void PrintDisplayChanges(long frame,
                         const std::vector<platform::DrawRecord>& draws) {
  static std::string last;
  std::string text;
  if (!desktop::DisplayText::Read(draws, text) || text == last) return;
  last = text;
  std::printf("%ld\t%s\n", frame, text.c_str());
  std::fflush(stdout);
}

}  // namespace

// The shell chooses the face before the program runs, and nothing of the
// layer is used before that, so the layer never needs a default here.
void platform::ChooseDefaultFace() {
  std::fputs("numora: the console was used before a face was chosen\n", stderr);
  std::abort();
}

int main(int argc, char** argv) {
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
  if (commandLine.Headless()) {
    if (!platform::UseHeadlessFace(commandLine.Options())) return 2;
    if (commandLine.Options().printDisplay) {
      platform::headless::SetFrameObserver(PrintDisplayChanges);
    }
  } else if (!desktop::DesktopShell::Open(kWindowTitle)) {
    return 1;
  }
  platform::CurrentFace().SetTypedKeyMap(desktop::KeyboardKeypad::Map());
  return NumoraMain();
}
