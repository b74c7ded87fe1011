// The real main of numora: reads the command line, picks the face of the
// platform layer and hands over to the program.

#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Entry.h"
#include "Headless.h"

namespace {

// The display text is what the keypad font draws: each glyph's sheet frame
// is its character code.
void PrintDisplayChanges(long frame,
                         const std::vector<platform::DrawRecord>& draws) {
  static std::string last;
  std::string text;
  bool drawsText = false;
  for (const platform::DrawRecord& draw : draws) {
    if (draw.image != "CalcFont32") continue;
    drawsText = true;
    text += static_cast<char>(draw.frame);
  }
  if (!drawsText || text == last) return;
  last = text;
  std::printf("%ld\t%s\n", frame, text.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  platform::CommandLine commandLine;
  commandLine.Parse(argc, argv);
  switch (commandLine.GetAction()) {
    case platform::CommandLine::kHelp:
      std::fputs(platform::CommandLine::Usage(), stdout);
      return 0;
    case platform::CommandLine::kVersion:
      std::fputs(platform::CommandLine::Version(), stdout);
      return 0;
    case platform::CommandLine::kRefuse:
      std::fprintf(stderr, "numora: %s (try --help)\n",
                   commandLine.Error().c_str());
      return 2;
    case platform::CommandLine::kRun: break;
  }
  if (commandLine.Headless()) {
    if (!platform::UseHeadlessFace(commandLine.Options())) return 2;
    if (commandLine.Options().printDisplay) {
      platform::headless::SetFrameObserver(PrintDisplayChanges);
    }
  } else if (!platform::UseWindowFace()) {
    return 1;
  }
  return NumoraMain();
}
