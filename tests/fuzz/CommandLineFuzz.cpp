// The desktop shell's command line on any arguments: the input split at
// NUL bytes is argv[1..]. Every command line is a run, help or version, or
// a refusal with a one-line reason; a run's options are usable as given.

#include <cstdint>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "FuzzCheck.h"

namespace {

// The program name is not counted, so words holds at most 65 entries.
constexpr size_t kMaxArguments = 64;

void CheckRun(const desktop::CommandLine& commandLine) {
  fuzz::Require(commandLine.Error().empty(), "a run has no error",
                commandLine.Error());
  const platform::HeadlessOptions& options = commandLine.Options();
  // -1 stands for no limit; 0 is a valid count.
  fuzz::Require(options.frames >= -1, "the frame limit is a count or none");
  for (const platform::HeadlessOptions::Shot& shot : options.screenshots) {
    fuzz::Require(shot.frame >= 0, "a screenshot's frame is a count");
    fuzz::Require(!shot.path.empty(), "a screenshot has a path");
  }
  // Without headless mode, an option that only the headless console uses must have led to a
  // refusal, not to a run that silently ignores it.
  if (!commandLine.Headless()) {
    fuzz::Require(options.screenshots.empty() && options.tracePath.empty() &&
                      options.audioOutPath.empty() &&
                      options.scriptPath.empty() && !commandLine.PrintDisplay(),
                  "the window takes no headless option");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"numora"};
  std::string word;
  for (size_t i = 0; i < size && words.size() <= kMaxArguments; ++i) {
    if (data[i] == 0) {
      // Two NUL bytes in a row give an empty argument, which the parser has to cope with as well.
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  // The last word has no NUL after it. Input "a" gives one argument, "a" and a NUL gives "a" and
  // an empty one, and empty input gives none. Once the limit is reached the rest is dropped.
  if (size > 0 && words.size() <= kMaxArguments) words.push_back(word);
  std::vector<const char*> argv;
  // The pointers refer into words, which must not change from here until Parse is done.
  for (const std::string& w : words) argv.push_back(w.c_str());
  // Ends the array as main's argv ends; the count passed to Parse leaves it out.
  argv.push_back(nullptr);

  desktop::CommandLine commandLine;
  commandLine.Parse(static_cast<int>(words.size()), argv.data());
  switch (commandLine.GetAction()) {
    case desktop::CommandLine::kRun: CheckRun(commandLine); break;
    case desktop::CommandLine::kHelp:
    case desktop::CommandLine::kVersion: break;
    case desktop::CommandLine::kRefuse:
      fuzz::Require(!commandLine.Error().empty(), "a refusal gives a reason");
      fuzz::Require(
          commandLine.Error().find_first_of("\n\r") == std::string::npos,
          "a refusal is one line", commandLine.Error());
      break;
    default: fuzz::Require(false, "the action is run, help, version or refuse");
  }
  return 0;
}
