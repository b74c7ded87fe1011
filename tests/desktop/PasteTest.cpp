// What a paste types: exactly what typing the same characters would, from
// the keypad's one table, in order, never more than the cap; typed text
// goes through the same table; and the face's queue takes a whole paste
// without losing a key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Clipboard.h"
#include "HeadlessConsole.h"
#include "KeyboardKeypad.h"
#include "KeypadLayout.h"
#include "SdlKeyboard.h"

namespace {

using desktop::Clipboard;

// The labels of the keys that taps land on, as the picture prints them.
std::string LabelsOf(const std::vector<platform::TapPoint>& taps) {
  std::string labels;
  for (const platform::TapPoint& tap : taps) {
    for (const KeypadLayout::Key& key : KeypadLayout::kKeys) {
      if (tap.x >= key.xMin && tap.x <= key.xMax && tap.y >= key.yMin &&
          tap.y <= key.yMax && key.szLabel)
        labels += key.szLabel;
    }
  }
  return labels;
}

struct TextCase {
  const char* text;
  const char* keys;  // the labels of the keys it presses
};

// Typed and pasted alike.
const TextCase kTexts[] = {
    {"12+3=", "12+3="},
    {"6x7=", "6\u00d77="},
    {"6X7=", "6\u00d77="},
    {"6*7=", "6\u00d77="},
    {"6\u00d77=", "6\u00d77="},
    {"2\u00f74=", "2\u00f74="},
    {"9\u22123=", "9\u22123="},
    {"1,5+1=", "1.5+1="},
    {"7 apples + 5 pears = ?", "7+5="},
    {"7.2574156e+306", "7.2574156+306"},
    {"Clear", "CLEAR"},
    {"9!\n\t-1*2/", "9n!\u22121\u00d72\u00f7"},
    // Other characters that share a lead byte with a sign, a dash that is
    // no minus, and stray continuation bytes type nothing.
    {"\u00d8\u00f8\u2013\u2213\x97\xb7", ""},
    {"", ""},
};

TEST(Paste, ReadsWhatTypingReads) {
  for (const TextCase& c : kTexts)
    EXPECT_EQ(LabelsOf(Clipboard::Taps(c.text)), c.keys) << c.text;
}

TEST(Paste, CappedAtAThousandKeysCountingOnlyTypedOnes) {
  std::string pasted;
  for (int i = 0; i < 600; ++i) pasted += "1 \u00d7";
  std::vector<platform::TapPoint> taps = Clipboard::Taps(pasted);
  ASSERT_EQ(taps.size(), Clipboard::kMaxKeys);
  EXPECT_EQ(LabelsOf({taps.begin(), taps.begin() + 4}), "1\u00d71\u00d7");
  EXPECT_EQ(LabelsOf({taps.back()}), "\u00d7")
      << "the 1000th key is the 500th times";
}

// Text input comes in pieces of any length; a sign is one character.
TEST(Paste, TypedTextGoesThroughTheSameTable) {
  platform::Face& face = platform::CurrentFace();
  face.State().SetTypedKeyMap(desktop::KeyboardKeypad::Map());
  platform::SdlKeyboard keyboard(face.State());
  for (const TextCase& c : kTexts) {
    keyboard.HandleText(c.text);
    std::vector<platform::TapPoint> taps;
    platform::TapPoint point{};
    while (face.State().TakeTypedTap(point)) taps.push_back(point);
    EXPECT_EQ(LabelsOf(taps), c.keys) << c.text;
  }
}

TEST(Paste, TheQueueTakesAWholePasteAndEntersItInOrder) {
  platform::Face& face = platform::CurrentFace();
  std::vector<platform::TapPoint> taps;
  for (int i = 0; i < 1000; ++i) taps.push_back({i, 1});
  // Keys typed by hand before still go first, and the paste fills the rest.
  face.State().QueueTypedTap({-1, 0});
  EXPECT_EQ(face.State().QueuePastedTaps(taps), 999u);
  platform::TapPoint point{};
  ASSERT_TRUE(face.State().TakeTypedTap(point));
  EXPECT_EQ(point.x, -1);
  for (int i = 0; i < 999; ++i) {
    ASSERT_TRUE(face.State().TakeTypedTap(point));
    ASSERT_EQ(point.x, i);
  }
  EXPECT_FALSE(face.State().TakeTypedTap(point));
  // Typing by hand still drops a burst beyond its own bound.
  for (size_t i = 0; i < platform::ConsoleState::kMaxTypedTaps + 10; ++i)
    face.State().QueueTypedTap({0, 0});
  size_t entered = 0;
  while (face.State().TakeTypedTap(point)) ++entered;
  EXPECT_EQ(entered, platform::ConsoleState::kMaxTypedTaps);
}

}  // namespace
