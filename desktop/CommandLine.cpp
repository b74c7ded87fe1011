/*
 * Turns the program's arguments into an action and a set of run options, or into a refusal with
 * its reason. Parse walks the arguments once, pairs an option with its value, whether joined by =
 * or given as the next argument, and hands the pair to Take, which checks and stores it. A
 * refusal, or a request for help or the version, ends the walk at once, so later arguments go
 * unread. Options that need --headless are noted on the way and checked only after the walk, so
 * --headless may come before or after them.
 */
#include "CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace desktop {
namespace {

// Whole numbers from 0 up to max, digits only.
bool ParseCount(const std::string& text, unsigned long max,
                unsigned long& value) {
  // This test has to come first, because strtoul accepts leading blanks and a sign and stops
  // quietly at other characters: "-1" would wrap to a huge number and "12x" would read as 12.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  // strtoul reports overflow through errno but does not clear it on success, so an old error left
  // there would refuse a good number.
  errno = 0;
  value = std::strtoul(text.c_str(), nullptr, 10);
  return errno == 0 && value <= max;
}

// Must agree with the options Take reads a value for: one missing here would reach Take with an
// empty value and be refused.
bool TakesValue(const std::string& name) {
  return name == "--script" || name == "--frames" || name == "--seed" ||
         name == "--screenshot" || name == "--trace" || name == "--audio-out";
}

}  // namespace

const char* CommandLine::Usage() {
  return "Usage: numora [--headless [OPTIONS]]\n"
         "The Numora pocket calculator. Without options it opens a window:\n"
         "point with the mouse, the left button (or Space) is A, Home (or\n"
         "Escape) is HOME, which ends the program while the pointer is on the\n"
         "screen. Typing a key enters it as if clicked: 0-9, . or , (point),\n"
         "+ - * (or x) /, = or Return (equals), ! (factorial), c, Backspace or\n"
         "Delete (clear).\n"
         "\n"
         "  --headless            run on the virtual console: no window, no sound\n"
         "                        card, 60 frames per second of virtual time\n"
         "  --script FILE         scripted input, lines FRAME VERB ARGS ('-' reads\n"
         "                        standard input)\n"
         "  --frames N            stop after frame N of the frame loop (default 600)\n"
         "  --seed N              seed of the random generator (default 1)\n"
         "  --screenshot FRAME:PATH\n"
         "                        save what frame FRAME shows as a PNG (repeatable)\n"
         "  --trace PATH          the draws of every frame as JSON lines\n"
         "  --print-display       print FRAME<TAB>TEXT whenever the display changes\n"
         "  --audio-out PATH      the played audio as a WAV file\n"
         "  --help                show this help and exit\n"
         "  --version             show the version and exit\n"
         "\n"
         "Exit status: 0 on HOME, the window's close button or the frame limit;\n"
         "1 when the pictures failed to decode (the red screen); 2 for a bad\n"
         "command line or script.\n";
}

const char* CommandLine::Version() { return "numora 0.1\n"; }

// Returns false so that Take can record the reason and stop Parse in a single return statement.
bool CommandLine::Refuse(const std::string& reason) {
  action = kRefuse;
  error = reason;
  return false;
}

void CommandLine::Parse(int argc, const char* const* argv) {
  options.frames = kDefaultFrames;
  // The run writes its audio to a file if asked; holding it all as well
  // would grow without bound over a long run.
  options.keepPlayedAudio = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string name = arg;
    std::string value;
    bool hasValue = false;
    size_t equals = arg.find('=');
    // Splits at the first = only, so --trace=a=b gives the value a=b.
    if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
      hasValue = true;
    }
    if (name == "--help" || name == "-h") {
      action = kHelp;
      return;
    }
    if (name == "--version") {
      action = kVersion;
      return;
    }
    if (TakesValue(name) && !hasValue) {
      if (i + 1 >= argc) {
        Refuse(name + " needs a value");
        return;
      }
      // Taken as it stands, even with a leading dash, which is what lets "--script -" through.
      value = argv[++i];
      hasValue = true;
    } else if (!TakesValue(name) && hasValue) {
      Refuse(name + " takes no value");
      return;
    }
    if (!Take(name, value)) return;
  }
  if (headlessOnlyUsed && !headless) {
    Refuse(headlessOnlyName + " needs --headless");
  }
}

bool CommandLine::Take(const std::string& name, const std::string& value) {
  if (name == "--headless") {
    headless = true;
    return true;
  }
  if (name != "--script" && name != "--frames" && name != "--seed" &&
      name != "--screenshot" && name != "--trace" &&
      name != "--print-display" && name != "--audio-out") {
    if (name.rfind("-", 0) == 0) return Refuse("unknown option " + name);
    return Refuse("unexpected argument " + name);
  }
  // The first such option is the one named if --headless never comes: "--seed 1 --trace t" is
  // refused on account of --seed.
  if (!headlessOnlyUsed) headlessOnlyName = name;
  headlessOnlyUsed = true;
  if (name == "--print-display") {
    options.printDisplay = true;
    return true;
  }
  // Reached with an empty value by "--seed=" or an empty argument; Parse has already refused a
  // missing one.
  if (value.empty()) return Refuse(name + " needs a value");
  unsigned long number = 0;
  if (name == "--script") {
    options.scriptPath = value;
  } else if (name == "--frames") {
    if (!ParseCount(value, LONG_MAX, number)) {
      return Refuse("--frames needs a whole number, not \"" + value + "\"");
    }
    options.frames = static_cast<long>(number);
  } else if (name == "--seed") {
    // Where unsigned long is wider than unsigned, this limit keeps the cast below exact;
    // 4294967296 would otherwise become 0 with a 32-bit unsigned.
    if (!ParseCount(value, UINT_MAX, number)) {
      return Refuse("--seed needs a whole number up to " +
                    std::to_string(UINT_MAX) + ", not \"" + value + "\"");
    }
    options.seed = static_cast<unsigned>(number);
  } else if (name == "--screenshot") {
    // The first colon divides, so 5:a:b.png means frame 5 and the path a:b.png. An empty path
    // fails here, an empty frame in ParseCount.
    size_t colon = value.find(':');
    if (colon == std::string::npos || colon + 1 == value.size() ||
        !ParseCount(value.substr(0, colon), LONG_MAX, number)) {
      return Refuse("--screenshot needs FRAME:PATH, not \"" + value + "\"");
    }
    options.screenshots.push_back({static_cast<long>(number), value.substr(colon + 1)});
  } else if (name == "--trace") {
    options.tracePath = value;
  } else {
    // Only --audio-out is left by now, since the name test above turned other names away; a new
    // option needs its own branch before this one.
    options.audioOutPath = value;
  }
  return true;
}

}  // namespace desktop
