/*
 * Compiles script text into timed controller events plus an optional seed and end frame. Load
 * picks the stream, standard input or a file, and passes it to Parse, which empties the object,
 * reads lines of bounded length and hands them to ParseLine. ParseLine judges a line by what
 * earlier ones left in hasSeed, endFrame and lastFrame, so lines must arrive in file order; seed
 * lines branch off to ParseSeed. A refused line yields only a reason: Parse puts the name and line
 * number before it and drops what was compiled so far.
 */
#include "Script.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "HostSystem.h"
#include "QuotedInput.h"

namespace platform {
namespace {

struct NamedButton {
  const char* name;
  bool gameCube;
  u32 mask;
};

// Read both ways, by FindButton for a script's word and by ButtonName for a recorder's mask, so
// that what is recorded parses again. A mask identifies a button only together with gameCube, as
// each controller has its own bit layout.
constexpr NamedButton kButtons[] = {
    {"A", false, WPAD_BUTTON_A},          {"B", false, WPAD_BUTTON_B},
    {"1", false, WPAD_BUTTON_1},          {"2", false, WPAD_BUTTON_2},
    {"PLUS", false, WPAD_BUTTON_PLUS},    {"MINUS", false, WPAD_BUTTON_MINUS},
    {"HOME", false, WPAD_BUTTON_HOME},    {"UP", false, WPAD_BUTTON_UP},
    {"DOWN", false, WPAD_BUTTON_DOWN},    {"LEFT", false, WPAD_BUTTON_LEFT},
    {"RIGHT", false, WPAD_BUTTON_RIGHT},  {"GC_A", true, PAD_BUTTON_A},
    {"GC_B", true, PAD_BUTTON_B},         {"GC_X", true, PAD_BUTTON_X},
    {"GC_Y", true, PAD_BUTTON_Y},         {"GC_Z", true, PAD_TRIGGER_Z},
    {"GC_START", true, PAD_BUTTON_START},
};

// The sign test refuses "+5" and "-0", which strtol would take; "12x" fails because end stops at
// the x, and an overflowing number through errno.
bool ParseFrame(const std::string& word, long& frame) {
  if (word.empty() || word[0] == '-' || word[0] == '+') return false;
  errno = 0;
  char* end = nullptr;
  frame = std::strtol(word.c_str(), &end, 10);
  return errno == 0 && *end == '\0' && frame >= 0;
}

// strtod also reads "nan" and "inf", hence the finiteness test: a NaN would pass the range
// comparison after it. The 1e6 bound keeps the narrowing to f32 in range.
bool ParseCoordinate(const std::string& word, f32& value) {
  if (word.empty()) return false;
  errno = 0;
  char* end = nullptr;
  double parsed = std::strtod(word.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(parsed)) return false;
  if (std::fabs(parsed) > 1e6) return false;
  value = static_cast<f32>(parsed);
  return true;
}

// Digits only, because strtoul accepts "-1" and wraps it to a huge value. Where unsigned long is
// wider than unsigned, 4294967296 parses without error and the UINT_MAX comparison refuses it.
// value is written only on success.
bool ParseSeedValue(const std::string& word, unsigned& value) {
  if (word.empty() ||
      word.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  errno = 0;
  unsigned long parsed = std::strtoul(word.c_str(), nullptr, 10);
  if (errno != 0 || parsed > UINT_MAX) return false;
  value = static_cast<unsigned>(parsed);
  return true;
}

const NamedButton* FindButton(const std::string& word) {
  for (const NamedButton& button : kButtons) {
    if (word == button.name) return &button;
  }
  return nullptr;
}

// Whole multiples of 1 MiB are shortened: 67108864 gives "64 MiB", 1000 gives "1000 bytes".
std::string SizeText(size_t bytes) {
  if (bytes % (size_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

constexpr char kByteOrderMark[] = "\xef\xbb\xbf";

// Reads one line without its newline; false at the end of the input. A
// line longer than the limit stops the reading there, so that an endless
// line (/dev/zero) is never held in memory.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  bool any = false;
  for (char c; in.get(c);) {
    any = true;
    if (c == '\n') return true;
    // Tested after the newline and before appending, so a line of exactly 4096 bytes passes and
    // the 4097th sets tooLong. True is returned so that the caller sees the flag rather than an
    // end of input.
    if (line.size() == Script::kMaxLineBytes) {
      tooLong = true;
      return true;
    }
    line += c;
  }
  // A last line without a newline still counts as a line; a final newline adds no empty one after
  // it.
  return any;
}

// A closed standard input reads as an empty file; a script that was asked
// for must not run as an empty one.
bool StandardInputReadable() { return HostSystem::DescriptorReadable(0); }

}  // namespace

const char* Script::ButtonName(bool gameCube, u32 mask) {
  for (const NamedButton& button : kButtons) {
    if (button.gameCube == gameCube && button.mask == mask) return button.name;
  }
  return nullptr;
}

void Script::Clear() {
  events.clear();
  hasSeed = false;
  seed = 0;
  endFrame = -1;
  lastFrame = 0;
}

bool Script::Load(const std::string& path, std::string& error) {
  if (path == "-") {
    if (!StandardInputReadable()) {
      error =
          "-:0: cannot read the script: standard input is not open for reading";
      return false;
    }
    if (!Parse(std::cin, "-", error)) return false;
    // std::cin reads through stdin by default, where a read error can look like a plain end of
    // input. Parse has then succeeded on a cut script, so its result must be cleared here.
    if (std::ferror(stdin)) {
      error = "-:0: cannot read the script from standard input";
      Clear();
      return false;
    }
    return true;
  }
  std::ifstream file(path);
  if (!file) {
    error = QuotedInput::Escaped(path) +
            ":0: cannot read the script: " + std::strerror(errno);
    return false;
  }
  return Parse(file, path, error);
}

bool Script::Parse(std::istream& in, const std::string& name,
                   std::string& error, size_t maxBytes) {
  Clear();
  const std::string where = QuotedInput::Escaped(name) + ":";
  std::string line;
  long number = 0;
  bool tooLong = false;
  size_t bytes = 0;
  while (ReadLine(in, line, tooLong)) {
    ++number;
    // Editors on Windows start UTF-8 files with a byte-order mark, which
    // says nothing to a script.
    if (number == 1 && line.rfind(kByteOrderMark, 0) == 0)
      line.erase(0, sizeof kByteOrderMark - 1);
    // Each line counts one byte for its newline, so blank and comment lines use up the limit too.
    bytes += line.size() + 1;
    if (bytes > maxBytes) {
      error = where + std::to_string(number) + ": the script is larger than " +
              SizeText(maxBytes);
      Clear();
      return false;
    }
    // Stands when tooLong skips ParseLine; otherwise ParseLine replaces it on each failure.
    std::string reason = "line too long";
    if (tooLong || !ParseLine(line, reason)) {
      error = where + std::to_string(number) + ": " + reason;
      Clear();
      return false;
    }
  }
  if (in.bad()) {
    // number counts the lines already handed over, so the failure is placed on the one after.
    error = where + std::to_string(number + 1) + ": read error";
    Clear();
    return false;
  }
  return true;
}

bool Script::ParseLine(const std::string& rawLine, std::string& reason) {
  std::string line = rawLine.substr(0, rawLine.find('#'));
  std::istringstream words(line);
  std::vector<std::string> w;
  for (std::string word; words >> word;) w.push_back(word);
  if (w.empty()) return true;

  ScriptEvent event{0, ScriptEvent::kPointerOff, false, 0, 0, 0};
  bool framed = ParseFrame(w[0], event.frame);
  // Must come before the refusal of frame 0 below: "0 seed 7" is valid, while "0 press A" is a bad
  // frame number.
  if (framed && event.frame == 0 && w.size() >= 2 && w[1] == "seed") {
    return ParseSeed(w, event.frame, reason);
  }
  if (!framed || event.frame == 0) {
    reason = "bad frame number " + QuotedInput::Quoted(w[0]) +
             " (a whole number from 1)";
    return false;
  }
  if (endFrame >= 0) {
    reason = "nothing may follow the end at frame " + std::to_string(endFrame);
    return false;
  }
  // Equal frames are allowed, so one frame can hold several events: 5, 5, 7 passes, 7 then 5 does
  // not.
  if (event.frame < lastFrame) {
    reason = "frame " + std::to_string(event.frame) + " comes after frame " +
             std::to_string(lastFrame);
    return false;
  }
  if (w.size() < 2) {
    reason = "missing verb after the frame number";
    return false;
  }
  const std::string& verb = w[1];
  size_t args = w.size() - 2;
  if (verb == "end") {
    if (args != 0) {
      reason = "end takes nothing";
      return false;
    }
    // No event is stored for the end. Moving lastFrame as well makes ParseSeed refuse a seed after
    // it, since seed lines never reach the endFrame test above.
    endFrame = lastFrame = event.frame;
    return true;
  }
  if (verb == "seed") {
    reason = "seed belongs to frame 0";
    return false;
  }
  if (verb == "pointer") {
    if (args == 1 && w[2] == "off") {
      event.kind = ScriptEvent::kPointerOff;
    } else if (args == 2) {
      event.kind = ScriptEvent::kPointer;
      if (!ParseCoordinate(w[2], event.x) || !ParseCoordinate(w[3], event.y)) {
        reason =
            "bad pointer position " + QuotedInput::Quoted(w[2] + " " + w[3]);
        return false;
      }
    } else {
      reason = "pointer takes X Y or off";
      return false;
    }
  } else if (verb == "remote") {
    if (args != 1 || (w[2] != "on" && w[2] != "off")) {
      reason = "remote takes on or off";
      return false;
    }
    event.kind =
        w[2] == "on" ? ScriptEvent::kRemoteOn : ScriptEvent::kRemoteOff;
  } else if (verb == "press" || verb == "release" || verb == "tap") {
    if (args != 1) {
      reason = verb + " takes one button";
      return false;
    }
    const NamedButton* button = FindButton(w[2]);
    if (!button) {
      reason = "unknown button " + QuotedInput::Quoted(w[2]);
      return false;
    }
    event.kind = verb == "press"     ? ScriptEvent::kPress
                 : verb == "release" ? ScriptEvent::kRelease
                                     : ScriptEvent::kTap;
    event.gameCube = button->gameCube;
    event.mask = button->mask;
  } else {
    reason = "unknown verb " + QuotedInput::Quoted(verb);
    return false;
  }
  // Reached only by input events that passed every check, so a refused line leaves events and
  // lastFrame untouched.
  events.push_back(event);
  lastFrame = event.frame;
  return true;
}

// Frame 0 comes before every event, so the seed is always the first line
// that is not a comment.
bool Script::ParseSeed(const std::vector<std::string>& w, long frame,
                       std::string& reason) {
  // Accepted events and ends have frames from 1, so lastFrame above 0 means one has already come.
  if (hasSeed || lastFrame > frame) {
    reason = "the seed comes once, before every event";
    return false;
  }
  if (w.size() != 3 || !ParseSeedValue(w[2], seed)) {
    reason = "seed takes a whole number up to " + std::to_string(UINT_MAX);
    return false;
  }
  // A separate flag, because 0 is itself a valid seed.
  hasSeed = true;
  return true;
}

}  // namespace platform
