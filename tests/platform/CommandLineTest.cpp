// numora's command line: accepted forms and one-line refusals.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DesktopKeys.h"

namespace {

using desktop::CommandLine;

// Builds argument lists, parses them, and compares the resulting action, options and refusal text
// with what is expected. Parse puts a program name in front, where a real argv has one, so tests
// list only the arguments that matter. Accepted lines are judged by GetAction and the option
// getters, refused ones by kRefuse and the exact text of Error. The usage text is checked apart
// from parsing, against the tables in DesktopKeys.
CommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "numora");
  CommandLine commandLine;
  commandLine.Parse(static_cast<int>(args.size()), args.data());
  return commandLine;
}

TEST(CommandLine, WindowByDefault) {
  CommandLine c = Parse({});
  EXPECT_EQ(c.GetAction(), CommandLine::kRun);
  EXPECT_FALSE(c.Headless());
}

TEST(CommandLine, HeadlessOptions) {
  // Mixes both spellings of a value, "--frames=120" and "--seed 7", and repeats --screenshot,
  // which must add to a list and not replace the earlier one.
  CommandLine c =
      Parse({"--headless", "--script", "s.txt", "--frames=120", "--seed", "7",
             "--screenshot", "3:a.png", "--screenshot=10:dir/b:c.png",
             "--trace", "t.json", "--print-display", "--audio-out", "o.wav"});
  // Stops here when the line was refused, printing the reason, since the options checked below
  // would then mean nothing.
  ASSERT_EQ(c.GetAction(), CommandLine::kRun) << c.Error();
  EXPECT_TRUE(c.Headless());
  const platform::HeadlessOptions& o = c.Options();
  EXPECT_EQ(o.scriptPath, "s.txt");
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.seed, 7u);
  // The count is asserted because the next lines index into the list.
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[0].frame, 3);
  // Only the first colon separates frame from path: "10:dir/b:c.png" leaves "dir/b:c.png", so a
  // path may itself contain colons.
  EXPECT_EQ(o.screenshots[1].path, "dir/b:c.png");
  EXPECT_EQ(o.tracePath, "t.json");
  EXPECT_TRUE(c.PrintDisplay());
  EXPECT_EQ(o.audioOutPath, "o.wav");
}

TEST(CommandLine, DefaultFrameLimit) {
  EXPECT_EQ(Parse({"--headless"}).Options().frames, 600);
  // framesGiven tells a default from a value typed by the user. The number alone cannot, as 0 is
  // an accepted frame count.
  EXPECT_FALSE(Parse({"--headless"}).Options().framesGiven);
  EXPECT_EQ(Parse({"--headless", "--frames", "0"}).Options().frames, 0);
  EXPECT_TRUE(Parse({"--headless", "--frames", "0"}).Options().framesGiven);
}

// A script's seed gives way to one said outright, and only to that.
TEST(CommandLine, SeedSaidOutright) {
  EXPECT_FALSE(Parse({"--headless"}).Options().seedGiven);
  EXPECT_TRUE(Parse({"--headless", "--seed", "1"}).Options().seedGiven);
}

TEST(CommandLine, RecordInTheWindowAndHeadless) {
  EXPECT_EQ(Parse({}).RecordPath(), "");
  // Unlike --frames, which is refused without --headless, --record is accepted in a window run
  // too.
  CommandLine window = Parse({"--record", "session.txt"});
  ASSERT_EQ(window.GetAction(), CommandLine::kRun) << window.Error();
  EXPECT_FALSE(window.Headless());
  EXPECT_EQ(window.RecordPath(), "session.txt");
  CommandLine headless =
      Parse({"--record=s.txt", "--headless", "--frames", "9"});
  ASSERT_EQ(headless.GetAction(), CommandLine::kRun) << headless.Error();
  EXPECT_EQ(headless.RecordPath(), "s.txt");
}

TEST(CommandLine, HelpAndVersionWin) {
  EXPECT_EQ(Parse({"--help"}).GetAction(), CommandLine::kHelp);
  EXPECT_EQ(Parse({"--headless", "-h"}).GetAction(), CommandLine::kHelp);
  // An unknown option after --version does not turn the answer into a refusal.
  EXPECT_EQ(Parse({"--version", "--bogus"}).GetAction(), CommandLine::kVersion);
}

// The key list is made from the window's tables: a key added there must not
// be missing from the help, nor push a line past the terminal's width.
TEST(CommandLine, UsageListsEveryKeyWithinEightyColumns) {
  using desktop::DesktopKeys;
  const std::string usage = CommandLine::Usage();
  for (size_t i = 0; i < DesktopKeys::kNumBindings; ++i) {
    EXPECT_NE(usage.find(DesktopKeys::kBindings[i].name), std::string::npos)
        << DesktopKeys::kBindings[i].name;
  }
  for (size_t i = 0; i < DesktopKeys::kNumControllerButtons; ++i) {
    EXPECT_NE(usage.find(DesktopKeys::kControllerButtons[i].name),
              std::string::npos)
        << DesktopKeys::kControllerButtons[i].name;
  }
  for (size_t i = 0; i < DesktopKeys::kNumPointing; ++i) {
    EXPECT_NE(usage.find(DesktopKeys::kPointing[i].name), std::string::npos)
        << DesktopKeys::kPointing[i].name;
  }
  std::istringstream lines(usage);
  std::string line;
  while (std::getline(lines, line)) {
    // size() counts bytes, so a character outside ASCII in the usage text takes up more than one
    // of the 80.
    EXPECT_LE(line.size(), 80u) << line;
    // On an empty line find_last_not_of gives npos, and adding 1 wraps it to 0, which equals the
    // size, so empty lines pass. A line of blanks alone also gives 0 but has a larger size, and
    // fails.
    EXPECT_EQ(line.find_last_not_of(' ') + 1, line.size())
        << "trailing blanks: " << line;
  }
}

TEST(CommandLine, Refusals) {
  struct Case {
    std::vector<const char*> args;
    std::string error;
  };
  // Error texts are compared whole, so rewording a message means changing its row. The seed row
  // goes past the largest 32-bit unsigned value, and the last row's 70 digits are cut to 60
  // followed by three dots. Valid UTF-8 that prints, such as the two bytes c3 b6, comes through
  // unescaped.
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"file.txt"}, "unexpected argument file.txt"},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--headless", "--frames", "-1"},
       "--frames needs a whole number, not \"-1\""},
      {{"--headless", "--frames", "ten"},
       "--frames needs a whole number, not \"ten\""},
      {{"--headless", "--seed", "99999999999"},
       "--seed needs a whole number up to 4294967295, not \"99999999999\""},
      {{"--headless", "--screenshot", "a.png"},
       "--screenshot needs FRAME:PATH, not \"a.png\""},
      {{"--headless", "--screenshot", "3:"},
       "--screenshot needs FRAME:PATH, not \"3:\""},
      {{"--headless", "--trace="}, "--trace needs a value"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--frames", "3"}, "--frames needs --headless"},
      {{"--record"}, "--record needs a value"},
      {{"--record="}, "--record needs a value"},
      // The input is shown escaped and cut: one line, whatever was typed.
      {{"--bo\ngus"}, "unknown option --bo\\ngus"},
      // Not printable UTF-8 is escaped byte by byte: a byte-order mark, a
      // direction mark, a byte that starts no character, a cut character.
      {{"--bo\xef\xbb\xbfgus"}, "unknown option --bo\\xef\\xbb\\xbfgus"},
      {{"--\xe2\x80\xaesugob"}, "unknown option --\\xe2\\x80\\xaesugob"},
      {{"--b\xffgus"}, "unknown option --b\\xffgus"},
      {{"--bogus\xc3"}, "unknown option --bogus\\xc3"},
      {{"--b\xc3\xb6gus"}, "unknown option --b\xc3\xb6gus"},
      {{"--headless", "--frames", "1\x1b[2J"},
       "--frames needs a whole number, not \"1\\x1b[2J\""},
      {{"--headless", "--screenshot",
        "1234567890123456789012345678901234567890123456789012345678901234567890"},
       "--screenshot needs FRAME:PATH, not "
       "\"123456789012345678901234567890123456789012345678901234567890...\""},
  };
  for (const Case& c : cases) {
    CommandLine parsed = Parse(c.args);
    // The expected text doubles as the row's label, so a failure shows which case broke.
    EXPECT_EQ(parsed.GetAction(), CommandLine::kRefuse) << c.error;
    EXPECT_EQ(parsed.Error(), c.error);
  }
}

}  // namespace
