// What a paste types: keypad characters only, in order, never more than
// the cap; and the face's queue takes a whole paste without losing a key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Clipboard.h"
#include "HeadlessConsole.h"

namespace {

using desktop::Clipboard;

TEST(Paste, OnlyKeypadCharactersAreTyped) {
  struct Case {
    const char* pasted;
    const char* typed;
  } const cases[] = {
      {"12+3=", "12+3="},
      {"7 apples + 5 pears = ?", "7+5="},
      {"1,234.5", "1234.5"},
      {"7.2574156e+306", "7.2574156+306"},
      {"3 x 4", "34"},
      {"clear", ""},
      {"\xc3\x97\xc3\xb7\xe2\x88\x92", ""},  // the keypad's own printed signs
      {"9!\n\t-1*2/", "9!-1*2/"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Clipboard::Typed(c.pasted), c.typed) << c.pasted;
}

TEST(Paste, CappedAtAThousandKeysCountingOnlyTypedOnes) {
  std::string pasted;
  for (int i = 0; i < 600; ++i) pasted += "1 +";
  std::string typed = Clipboard::Typed(pasted);
  ASSERT_EQ(typed.size(), Clipboard::kMaxKeys);
  EXPECT_EQ(typed.substr(0, 4), "1+1+");
  EXPECT_EQ(typed.back(), '+') << "the 1000th key is the 500th +";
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
