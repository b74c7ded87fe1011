// Scripted input: what a good script compiles to, and every refusal.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string_view>

#include "Script.h"

namespace {

using platform::Script;
using platform::ScriptEvent;

// The name input.txt is only a label here: no such file is opened, but the expected refusals start
// with it.
bool Parse(const std::string& text, Script& script, std::string& error) {
  std::istringstream in(text);
  return script.Parse(in, "input.txt", error);
}

TEST(Script, CompilesEveryVerb) {
  Script script;
  std::string error;
  // Ten lines go in and eight events come out: the comment line and the blank line give none, and
  // the comment after the first event is cut off.
  ASSERT_TRUE(
      Parse("# a comment line\n"
            "\n"
            "1 pointer 240 230   # trailing comment\n"
            "1 press A\n"
            "3 release A\n"
            "3 tap GC_START\n"
            "5 pointer off\n"
            "7 remote off\n"
            "8 remote on\n"
            "9 pointer 0.5 -3\n",
            script, error))
      << error;
  const auto& e = script.Events();
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[0].kind, ScriptEvent::kPointer);
  EXPECT_EQ(e[0].frame, 1);
  EXPECT_FLOAT_EQ(e[0].x, 240);
  EXPECT_FLOAT_EQ(e[0].y, 230);
  EXPECT_EQ(e[1].kind, ScriptEvent::kPress);
  EXPECT_EQ(e[1].mask, WPAD_BUTTON_A);
  // The mask alone does not say which controller is meant, as both have bits of their own;
  // gameCube tells them apart.
  EXPECT_FALSE(e[1].gameCube);
  EXPECT_EQ(e[2].kind, ScriptEvent::kRelease);
  EXPECT_EQ(e[3].kind, ScriptEvent::kTap);
  EXPECT_TRUE(e[3].gameCube);
  EXPECT_EQ(e[3].mask, PAD_BUTTON_START);
  EXPECT_EQ(e[4].kind, ScriptEvent::kPointerOff);
  EXPECT_EQ(e[5].kind, ScriptEvent::kRemoteOff);
  EXPECT_EQ(e[6].kind, ScriptEvent::kRemoteOn);
  EXPECT_FLOAT_EQ(e[7].y, -3);
}

TEST(Script, ButtonNames) {
  const std::pair<const char*, u32> remote[] = {
      {"A", WPAD_BUTTON_A},         {"B", WPAD_BUTTON_B},
      {"1", WPAD_BUTTON_1},         {"2", WPAD_BUTTON_2},
      {"PLUS", WPAD_BUTTON_PLUS},   {"MINUS", WPAD_BUTTON_MINUS},
      {"HOME", WPAD_BUTTON_HOME},   {"UP", WPAD_BUTTON_UP},
      {"DOWN", WPAD_BUTTON_DOWN},   {"LEFT", WPAD_BUTTON_LEFT},
      {"RIGHT", WPAD_BUTTON_RIGHT},
  };
  const std::pair<const char*, u32> pad[] = {
      {"GC_A", PAD_BUTTON_A},  {"GC_B", PAD_BUTTON_B},
      {"GC_X", PAD_BUTTON_X},  {"GC_Y", PAD_BUTTON_Y},
      {"GC_Z", PAD_TRIGGER_Z}, {"GC_START", PAD_BUTTON_START},
  };
  for (bool gameCube : {false, true}) {
    // The two tables have different array types, 11 entries and 6, so each is copied to a vector
    // to give both arms of the conditional one type.
    for (const auto& [name, mask] :
         gameCube ? std::vector<std::pair<const char*, u32>>(std::begin(pad),
                                                             std::end(pad))
                  : std::vector<std::pair<const char*, u32>>(
                        std::begin(remote), std::end(remote))) {
      Script script;
      std::string error;
      ASSERT_TRUE(Parse(std::string("1 tap ") + name + "\n", script, error))
          << error;
      EXPECT_EQ(script.Events()[0].mask, mask) << name;
      EXPECT_EQ(script.Events()[0].gameCube, gameCube) << name;
    }
  }
}

TEST(Script, RefusalsNameTheFileAndLine) {
  struct Case {
    // A std::string, not a char pointer, because one case has a zero byte in the middle and is
    // built with its length, 12.
    std::string text;
    std::string error;
  };
  const std::string longWord(100, 'v');
  const Case cases[] = {
      {"1 jump A\n", "input.txt:1: unknown verb \"jump\""},
      {"1 press Z\n", "input.txt:1: unknown button \"Z\""},
      {"1 press a\n", "input.txt:1: unknown button \"a\""},
      {"1 press\n", "input.txt:1: press takes one button"},
      {"1 tap A B\n", "input.txt:1: tap takes one button"},
      {"x press A\n",
       "input.txt:1: bad frame number \"x\" (a whole number from 1)"},
      {"0 press A\n",
       "input.txt:1: bad frame number \"0\" (a whole number from 1)"},
      {"-2 press A\n",
       "input.txt:1: bad frame number \"-2\" (a whole number from 1)"},
      {"1.5 press A\n",
       "input.txt:1: bad frame number \"1.5\" (a whole number from 1)"},
      {"99999999999999999999 press A\n",
       "input.txt:1: bad frame number \"99999999999999999999\" (a whole number from 1)"},
      {"# ok\n1 pointer 10 abc\n",
       "input.txt:2: bad pointer position \"10 abc\""},
      {"1 pointer 10 nan\n", "input.txt:1: bad pointer position \"10 nan\""},
      {"1 pointer 10\n", "input.txt:1: pointer takes X Y or off"},
      {"1 pointer on\n", "input.txt:1: pointer takes X Y or off"},
      {"1 remote\n", "input.txt:1: remote takes on or off"},
      {"5\n", "input.txt:1: missing verb after the frame number"},
      {"5 tap A\n3 tap A\n", "input.txt:2: frame 3 comes after frame 5"},
      {"0 seed\n", "input.txt:1: seed takes a whole number up to 4294967295"},
      {"0 seed -1\n",
       "input.txt:1: seed takes a whole number up to 4294967295"},
      {"0 seed 4294967296\n",
       "input.txt:1: seed takes a whole number up to 4294967295"},
      {"0 seed 1 2\n",
       "input.txt:1: seed takes a whole number up to 4294967295"},
      {"0 seed 1\n0 seed 2\n",
       "input.txt:2: the seed comes once, before every event"},
      {"1 tap A\n0 seed 2\n",
       "input.txt:2: the seed comes once, before every event"},
      {"1 seed 2\n", "input.txt:1: seed belongs to frame 0"},
      {"0 end\n",
       "input.txt:1: bad frame number \"0\" (a whole number from 1)"},
      {"4 end now\n", "input.txt:1: end takes nothing"},
      {"4 end\n4 tap A\n",
       "input.txt:2: nothing may follow the end at frame 4"},
      {"4 end\n9 end\n", "input.txt:2: nothing may follow the end at frame 4"},
      {"5 tap A\n4 end\n", "input.txt:2: frame 4 comes after frame 5"},
      {"5 tap A\n0003 tap A\n", "input.txt:2: frame 3 comes after frame 5"},
      // What the input holds is quoted escaped and cut, so the message stays
      // one short line that cannot steer the terminal.
      {"1 jump\x1b[2J\n", "input.txt:1: unknown verb \"jump\\x1b[2J\""},
      {std::string("1 press A\0B\n", 12),
       "input.txt:1: unknown button \"A\\x00B\""},
      {"1 press \"A\\\n", "input.txt:1: unknown button \"\\\"A\\\\\""},
      {"1 " + longWord + "\n",
       "input.txt:1: unknown verb \"" + longWord.substr(0, 60) + "...\""},
      {"1 pointer 1 " + longWord + "\n",
       "input.txt:1: bad pointer position \"1 " + longWord.substr(0, 58) +
           "...\""},
      {"1 press \xc3\xa9" + std::string(58, 'e') + "\xc3\xa9\n",
       "input.txt:1: unknown button \"\xc3\xa9" + std::string(58, 'e') +
           "...\""},
      {std::string(Script::kMaxLineBytes + 1, ' ') + "\n",
       "input.txt:1: line too long"},
      {"1 tap A\n1 pointer 3 4 #" + std::string(Script::kMaxLineBytes, '#') +
           "\n",
       "input.txt:2: line too long"},
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(Parse(c.text, script, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    // A refusal leaves no events behind, not even the good ones read before the bad line, such as
    // 5 tap A in the case where frame 3 follows it.
    EXPECT_TRUE(script.Events().empty()) << c.text;
  }
}

TEST(Script, SeedAndEndSetUpTheRunAndAreNoEvents) {
  Script script;
  std::string error;
  // 4294967295 is the largest 32-bit seed, one below the first value refused as too large. The end
  // may share the frame of the last event, here 3.
  ASSERT_TRUE(
      Parse("# recorded\n0 seed 4294967295\n3 tap A\n3 end\n", script, error))
      << error;
  EXPECT_TRUE(script.HasSeed());
  EXPECT_EQ(script.Seed(), 4294967295u);
  EXPECT_EQ(script.EndFrame(), 3);
  ASSERT_EQ(script.Events().size(), 1u);
  EXPECT_EQ(script.Events()[0].kind, ScriptEvent::kTap);

  // The same Script is parsed again: the seed and the end of the first text must not carry over,
  // and -1 stands for no end.
  ASSERT_TRUE(Parse("3 tap A\n", script, error)) << error;
  EXPECT_FALSE(script.HasSeed());
  EXPECT_EQ(script.EndFrame(), -1);
}

TEST(Script, EveryButtonHasTheNameItIsParsedFrom) {
  for (bool gameCube : {false, true}) {
    for (int bit = 0; bit < 32; ++bit) {
      const char* name = Script::ButtonName(gameCube, 1u << bit);
      // Bits without a button have no name and are skipped; the fixed checks after the loops keep
      // the test from passing when every bit is skipped.
      if (!name) continue;
      Script script;
      std::string error;
      ASSERT_TRUE(Parse(std::string("1 tap ") + name + "\n", script, error))
          << error;
      EXPECT_EQ(script.Events()[0].mask, 1u << bit) << name;
      EXPECT_EQ(script.Events()[0].gameCube, gameCube) << name;
    }
  }
  EXPECT_STREQ(Script::ButtonName(false, WPAD_BUTTON_A), "A");
  EXPECT_STREQ(Script::ButtonName(true, PAD_BUTTON_A), "GC_A");
  EXPECT_EQ(Script::ButtonName(false, 0x8000u), nullptr);
}

TEST(Script, LinesUpToTheLimitAreRead) {
  Script script;
  std::string error;
  std::string line = "1 tap A #";
  // Pads the line with comment signs to exactly kMaxLineBytes, newline not counted. The second
  // copy has no newline at all, so the limit is also tried on a last line that ends with the file.
  line += std::string(Script::kMaxLineBytes - line.size(), '#');
  ASSERT_TRUE(Parse(line + "\n" + line, script, error)) << error;
  EXPECT_EQ(script.Events().size(), 2u);
}

// A pattern of bytes repeated without end, as /dev/zero gives them; counts
// what was taken, and gives out after giveUpAfter bytes, far more than a
// bounded reader takes.
class EndlessBytes : public std::streambuf {
 public:
  EndlessBytes(std::string_view pattern, size_t giveUpAfter)
      : giveUpAfter(giveUpAfter) {
    // The buffer is handed out again and again, so the pattern runs on without a seam only if its
    // length divides 4096, as the lengths 1 and 2 used here do.
    for (size_t i = 0; i < sizeof buffer; ++i)
      buffer[i] = pattern[i % pattern.size()];
  }
  size_t Taken() const { return taken; }

 protected:
  // The stream calls this when the buffer is used up. All 4096 bytes count as taken at once, even
  // if the reader uses only some, so the tests allow 4096 more than the limit. The end of file
  // after giveUpAfter turns a reader without a bound into a failed test instead of a hang.
  int_type underflow() override {
    if (taken >= giveUpAfter) return traits_type::eof();
    taken += sizeof buffer;
    setg(buffer, buffer, buffer + sizeof buffer);
    return traits_type::to_int_type(buffer[0]);
  }

 private:
  const size_t giveUpAfter;
  char buffer[4096];
  size_t taken = 0;
};

TEST(Script, AnEndlessLineIsRefusedWithoutReadingIt) {
  // The zero byte needs its length given: taken as a C string it would be an empty pattern, and
  // the fill would take a remainder by zero.
  for (std::string_view byte :
       {std::string_view("\0", 1), std::string_view("7")}) {
    EndlessBytes bytes(byte, 64u << 20);
    std::istream in(&bytes);
    Script script;
    std::string error;
    EXPECT_FALSE(script.Parse(in, "/dev/zero", error));
    EXPECT_EQ(error, "/dev/zero:1: line too long");
    EXPECT_LE(bytes.Taken(), 2 * Script::kMaxLineBytes + 4096)
        << "read past the limit";
  }
}

// Short comment lines without end: a script larger than any that is read,
// with a limit of its own, so that the test does not read 64 MiB.
TEST(Script, AScriptOverTheSizeLimitIsRefusedOnceItIsPassed) {
  EndlessBytes comments("#\n", 1u << 20);
  std::istream in(&comments);
  Script script;
  std::string error;
  EXPECT_FALSE(script.Parse(in, "big.txt", error, 65536));
  EXPECT_EQ(error, "big.txt:32769: the script is larger than 65536 bytes");
  EXPECT_LE(comments.Taken(), 65536u + 4096);
  EXPECT_TRUE(script.Events().empty());
}

// Editors on Windows begin UTF-8 files with a byte-order mark.
TEST(Script, AByteOrderMarkAtTheStartIsSkipped) {
  Script script;
  std::string error;
  // The literal is split because a hex escape takes every hex digit after it: written together,
  // \xbf5 would be one escape, too large for a char.
  ASSERT_TRUE(
      Parse("\xef\xbb\xbf"
            "5 tap A\n",
            script, error))
      << error;
  ASSERT_EQ(script.Events().size(), 1u);
  EXPECT_EQ(script.Events()[0].frame, 5);
  EXPECT_FALSE(
      Parse("1 tap A\n\xef\xbb\xbf"
            "5 tap A\n",
            script, error))
      << "only the first line may start with one";
}

TEST(Script, UnreadableFileIsRefused) {
  Script script;
  std::string error;
  EXPECT_FALSE(script.Load("/nonexistent/dir/script.txt", error));
  EXPECT_EQ(
      error.rfind("/nonexistent/dir/script.txt:0: cannot read the script", 0),
      0u)
      << error;
  // The newline in the name comes out as a backslash and an n, which keeps the message on one
  // line.
  EXPECT_FALSE(script.Load("/nonexistent/dir/line\nbreak.txt", error));
  EXPECT_EQ(
      error.rfind("/nonexistent/dir/line\\nbreak.txt:0: cannot read the script",
                  0),
      0u)
      << error;
}

}  // namespace
