/*
 * Reads the arguments into options, paths and flags by way of one table, kOptions, which also
 * supplies the usage text. Parse splits an argument into name and value, stops at once on help or
 * version, and otherwise passes the pair to Take, which finds the row again and calls its member
 * function. The first refusal stores its reason and ends the reading. The need for --headless is
 * checked after the last argument, so the order of the options does not matter for it.
 */
#include "CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "KeyHelp.h"
#include "QuotedInput.h"
#include "UsageColumns.h"

namespace desktop {
namespace {

// Whole numbers from 0 up to max, digits only.
bool ParseCount(const std::string& text, unsigned long max,
                unsigned long& value) {
  // strtoul alone would accept leading spaces and signs, turning "-1" into a huge number, and
  // would read an empty text as 0.
  if (text.empty() ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  // strtoul sets errno on overflow but never clears it, so an old error would make a good number
  // fail.
  errno = 0;
  value = std::strtoul(text.c_str(), nullptr, 10);
  // Both tests are needed: where unsigned long is 32 bits wide, an overflow returns ULONG_MAX,
  // which equals UINT_MAX and would pass the range test alone.
  return errno == 0 && value <= max;
}

// The window's keys come between the head and the options.
constexpr const char* kUsageHead =
    "Usage: numora [--record FILE]\n"
    "       numora --headless [OPTIONS]\n"
    "The Numora pocket calculator. Without --headless it opens a window:\n"
    "\n";

constexpr const char* kOptionsHead =
    "\n"
    "Options (--script to --audio-out only with --headless):\n";

constexpr const char* kUsageTail =
    "\n"
    "Exit status: 0 on Home, the close button, a script's end or the frame\n"
    "limit; 1 when the pictures failed to decode (the red screen) or no\n"
    "window could be opened; 2 for a bad command line or script, or an\n"
    "output or recording that cannot be created or is the script or another\n"
    "output; 3 when an output (trace, audio, screenshot, --print-display,\n"
    "recording) could not be written completely, whatever status the run was\n"
    "ending with; 128 + the signal's number when SIGINT, SIGTERM or SIGHUP\n"
    "ended the run, its outputs finished. More in numora(6).\n";

}  // namespace

struct CommandLine::Option {
  const char* name;
  const char* alias;      // another name, not shown in the usage; or nullptr
  const char* valueName;  // what the value is called; nullptr: takes none
  const char* help;       // lines separated by '\n'
  // kHelp and kVersion end the reading at once, whatever follows;
  // kRun options are taken by take.
  Action action;
  bool headlessOnly;
  // Null in the help and version rows, which Parse answers before it reaches Take. A kRun row must
  // have one, as Take calls it unchecked.
  bool (CommandLine::*take)(const std::string& value);
};

// In the order of the usage text.
const CommandLine::Option CommandLine::kOptions[] = {
    {"--record", nullptr, "FILE",
     "write what is done as a script (FILE), for\n"
     "--headless --script FILE to replay it frame for\n"
     "frame; the clock then counts frames",
     kRun, false, &CommandLine::TakeRecord},
    {"--headless", nullptr, nullptr,
     "run on the virtual console: no window, no sound\n"
     "card, 60 frames per second of virtual time",
     kRun, false, &CommandLine::TakeHeadless},
    {"--script", nullptr, "FILE",
     "scripted input, lines FRAME VERB ARGS ('-' reads\n"
     "standard input)",
     kRun, true, &CommandLine::TakeScript},
    {"--frames", nullptr, "N",
     "stop after frame N of the frame loop (default\n"
     "600, or before the script's end line)",
     kRun, true, &CommandLine::TakeFrames},
    {"--seed", nullptr, "N",
     "seed of the random generator (default 1, or the\n"
     "script's seed line)",
     kRun, true, &CommandLine::TakeSeed},
    {"--screenshot", nullptr, "FRAME:PATH",
     "save what frame FRAME shows as a PNG (repeatable)", kRun, true,
     &CommandLine::TakeScreenshot},
    {"--trace", nullptr, "PATH", "the draws of every frame as JSON lines", kRun,
     true, &CommandLine::TakeTrace},
    {"--print-display", nullptr, nullptr,
     "print FRAME<TAB>TEXT whenever the display changes", kRun, true,
     &CommandLine::TakePrintDisplay},
    {"--audio-out", nullptr, "PATH", "the played audio as a WAV file", kRun,
     true, &CommandLine::TakeAudioOut},
    {"--help", "-h", nullptr, "show this help and exit", kHelp, false, nullptr},
    {"--version", nullptr, nullptr, "show the version and exit", kVersion,
     false, nullptr},
};

// Names must match in full; abbreviations are not recognised.
const CommandLine::Option* CommandLine::Find(const std::string& name) {
  for (const Option& option : kOptions) {
    if (name == option.name || (option.alias && name == option.alias)) {
      return &option;
    }
  }
  return nullptr;
}

const char* CommandLine::Usage() {
  // Built on the first call and kept, so the returned pointer stays valid for later callers.
  static const std::string usage = [] {
    std::string text = kUsageHead + KeyHelp::Text() + kOptionsHead;
    for (const Option& option : kOptions) {
      std::string label = option.name;
      if (option.valueName) label += std::string(" ") + option.valueName;
      text += UsageColumns::Row({label}, option.help);
    }
    return text + kUsageTail;
  }();
  return usage.c_str();
}

const char* CommandLine::Version() { return "numora 0.1\n"; }

// Always returns false, so that a caller can record the reason and stop in one statement.
bool CommandLine::Refuse(const std::string& reason) {
  action = kRefuse;
  error = reason;
  return false;
}

void CommandLine::Parse(int argc, const char* const* argv) {
  // Set before the loop, so that --frames can replace it.
  options.frames = kDefaultFrames;
  // The run writes its audio to a file if asked; holding it all as well
  // would grow without bound over a long run.
  options.keepPlayedAudio = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string name = arg;
    std::string value;
    bool hasValue = false;
    // The first equals sign splits, so a value may contain more: "--trace=a=b" gives the name
    // --trace and the value "a=b".
    size_t equals = arg.find('=');
    // Only arguments starting with two dashes are split; "-h=1" stays whole and matches no option.
    if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
      hasValue = true;
    }
    const Option* option = Find(name);
    // Comes before the value checks, so "--help=x" still shows the help. A refusal earlier on the
    // line has already returned by then.
    if (option && option->action != kRun) {
      action = option->action;
      return;
    }
    bool takesValue = option && option->valueName;
    if (takesValue && !hasValue) {
      if (i + 1 >= argc) {
        Refuse(name + " needs a value");
        return;
      }
      // The next argument is taken as the value whatever it looks like, which lets "--script -"
      // name standard input. Advancing i keeps the loop from reading it again as an option.
      value = argv[++i];
      hasValue = true;
    } else if (!takesValue && hasValue) {
      Refuse(platform::QuotedInput::Shown(name) + " takes no value");
      return;
    }
    if (!Take(name, value)) return;
  }
  // Waiting until here lets "--script FILE --headless" pass although --headless comes second.
  if (headlessOnlyUsed && !headless) {
    Refuse(headlessOnlyName + " needs --headless");
  }
}

bool CommandLine::Take(const std::string& name, const std::string& value) {
  const Option* option = Find(name);
  if (!option) {
    const std::string shown = platform::QuotedInput::Shown(name);
    if (name.rfind("-", 0) == 0) return Refuse("unknown option " + shown);
    return Refuse("unexpected argument " + shown);
  }
  if (option->headlessOnly) {
    // Keeps the first such option for the message: "--trace a --seed 2" alone reports --trace.
    if (!headlessOnlyUsed) headlessOnlyName = name;
    headlessOnlyUsed = true;
  }
  // Catches "--trace=" as well as a separate empty argument, so the functions behind take never
  // see an empty value for an option that needs one.
  if (option->valueName && value.empty())
    return Refuse(name + " needs a value");
  return (this->*option->take)(value);
}

bool CommandLine::TakeHeadless(const std::string&) {
  headless = true;
  return true;
}

bool CommandLine::TakeScript(const std::string& value) {
  options.scriptPath = value;
  return true;
}

bool CommandLine::TakeFrames(const std::string& value) {
  unsigned long number = 0;
  if (!ParseCount(value, LONG_MAX, number)) {
    return Refuse("--frames needs a whole number, not " +
                  platform::QuotedInput::Quoted(value));
  }
  // The LONG_MAX bound above makes this cast lossless.
  options.frames = static_cast<long>(number);
  // Tells a number the user gave from the default, even when the two are equal.
  options.framesGiven = true;
  return true;
}

bool CommandLine::TakeSeed(const std::string& value) {
  unsigned long number = 0;
  // Bounded by UINT_MAX because the seed is stored as unsigned; a larger number is refused rather
  // than cut short.
  if (!ParseCount(value, UINT_MAX, number)) {
    return Refuse("--seed needs a whole number up to " +
                  std::to_string(UINT_MAX) + ", not " +
                  platform::QuotedInput::Quoted(value));
  }
  options.seed = static_cast<unsigned>(number);
  options.seedGiven = true;
  return true;
}

bool CommandLine::TakeScreenshot(const std::string& value) {
  unsigned long number = 0;
  size_t colon = value.find(':');
  // The first colon splits, so the path may hold others: "120:a:b.png" is frame 120 and path
  // "a:b.png". An empty path fails the second test, and an empty frame fails in ParseCount.
  if (colon == std::string::npos || colon + 1 == value.size() ||
      !ParseCount(value.substr(0, colon), LONG_MAX, number)) {
    return Refuse("--screenshot needs FRAME:PATH, not " +
                  platform::QuotedInput::Quoted(value));
  }
  // Each use adds an entry in the order given, where a repeated --trace or --script keeps only its
  // last path.
  options.screenshots.push_back(
      {static_cast<long>(number), value.substr(colon + 1)});
  return true;
}

bool CommandLine::TakeTrace(const std::string& value) {
  options.tracePath = value;
  return true;
}

bool CommandLine::TakePrintDisplay(const std::string&) {
  printDisplay = true;
  options.standardOutput = "the display changes (--print-display)";
  return true;
}

bool CommandLine::TakeAudioOut(const std::string& value) {
  options.audioOutPath = value;
  return true;
}

bool CommandLine::TakeRecord(const std::string& value) {
  recordPath = value;
  return true;
}

}  // namespace desktop
