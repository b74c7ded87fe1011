// The command line of the numora program: which face to run on and, for
// the headless console, its script, frame limit, seed and outputs.
//
// Every option is one row of a table (its name, whether it takes a value,
// its help text and what it does), from which both the parsing and the
// usage text come. Parsing only: nothing is opened or started here, so a
// bad command line is refused before anything runs. It deliberately accepts
// no configuration file and no environment variables.
#pragma once

#include <string>

#include "HeadlessConsole.h"

namespace desktop {

class CommandLine {
 public:
  enum Action { kRun, kHelp, kVersion, kRefuse };

  // Reads argv[1..argc).
  void Parse(int argc, const char* const* argv);

  Action GetAction() const { return action; }
  bool Headless() const { return headless; }
  const platform::HeadlessOptions& Options() const { return options; }
  // Where --record writes the session; "" without it.
  const std::string& RecordPath() const { return recordPath; }
  // --print-display: FRAME<TAB>TEXT when the display text changes.
  bool PrintDisplay() const { return printDisplay; }
  // The one-line reason of kRefuse.
  const std::string& Error() const { return error; }

  static const char* Usage();
  static const char* Version();

  static constexpr long kDefaultFrames = 600;

 private:
  struct Option;
  static const Option kOptions[];
  static const Option* Find(const std::string& name);

  bool Take(const std::string& name, const std::string& value);
  bool Refuse(const std::string& reason);

  bool TakeHeadless(const std::string& value);
  bool TakeScript(const std::string& value);
  bool TakeFrames(const std::string& value);
  bool TakeSeed(const std::string& value);
  bool TakeScreenshot(const std::string& value);
  bool TakeTrace(const std::string& value);
  bool TakePrintDisplay(const std::string& value);
  bool TakeAudioOut(const std::string& value);
  bool TakeRecord(const std::string& value);

  Action action = kRun;
  bool headless = false;
  bool headlessOnlyUsed = false;
  bool printDisplay = false;
  std::string headlessOnlyName;
  platform::HeadlessOptions options;
  std::string recordPath;
  std::string error;
};

}  // namespace desktop
