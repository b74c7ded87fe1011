/*
 * Checks the map between screen points, selectable objects and calculator inputs. The lookup from
 * point to object is tried at chosen edges and then over the whole 640 by 480 screen against a
 * second layout computed here. Further tests cover the way back from object to corner, the labels,
 * the highlight styles and the numbers that are no object. The last one chains lookup, translation
 * and calculator, as a press does.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <string>

#include "KeypadLayout.h"
#include "World.h"

using Obj = CalcWorld::eSelectableObjectsType;

// Reaches the map's private operations.
struct CalcWorldTestAccess {
  static Obj FindFocusedObject(int x, int y) {
    return CalcWorld::FindFocusedObject(x, y);
  }
  static Calculator::eCalcInputType Translate(Obj eObject) {
    return CalcWorld::TranslateWorldToCalculator(eObject);
  }
};
using Access = CalcWorldTestAccess;

namespace {

// Lets the tables and loops hand in numbers that name no object, such as 21 or -1.
Obj AsObject(int32_t value) { return static_cast<Obj>(value); }

TEST(ScreenMap, ObjectUnderPoint) {
  struct Case {
    int x, y;
    Obj expected;
  };
  // Both ends of a rectangle belong to it: 7 spans x 125 to 200 and y 155 to 205, so 124 and 201
  // already miss. The points (-150, 180) and (150, -180) mirror (150, 180) inside 7 and would hit
  // it if a sign were lost. The INT_MIN and INT_MAX points would overflow a lookup that did
  // arithmetic on them carelessly, such as subtracting a corner from INT_MIN.
  const Case cases[] = {
      // all four corners of 7, and just outside each side
      {125, 155, CalcWorld::OBJ_7},
      {200, 155, CalcWorld::OBJ_7},
      {125, 205, CalcWorld::OBJ_7},
      {200, 205, CalcWorld::OBJ_7},
      {124, 155, CalcWorld::OBJ_NONE},
      {201, 205, CalcWorld::OBJ_NONE},
      {200, 206, CalcWorld::OBJ_NONE},
      {125, 154, CalcWorld::OBJ_NONE},
      // corners of equals and of 5
      {525, 335, CalcWorld::OBJ_EQUALS},
      {600, 385, CalcWorld::OBJ_EQUALS},
      {525, 334, CalcWorld::OBJ_NONE},
      {601, 385, CalcWorld::OBJ_NONE},
      {225, 215, CalcWorld::OBJ_5},
      {300, 215, CalcWorld::OBJ_5},
      {225, 265, CalcWorld::OBJ_5},
      {300, 265, CalcWorld::OBJ_5},
      {240, 230, CalcWorld::OBJ_5},
      // the empty fifth column and the gaps between keys
      {550, 200, CalcWorld::OBJ_NONE},
      {550, 300, CalcWorld::OBJ_NONE},
      {212, 180, CalcWorld::OBJ_NONE},  // between columns
      {150, 210, CalcWorld::OBJ_NONE},  // between rows
      {201, 266, CalcWorld::OBJ_NONE},  // where four gaps meet
      // the clear key and the logo beside it
      {247, 95, CalcWorld::OBJ_CLEAR},
      {375, 142, CalcWorld::OBJ_CLEAR},
      {375, 143, CalcWorld::OBJ_NONE},
      {246, 95, CalcWorld::OBJ_NONE},
      {25, 95, CalcWorld::OBJ_NUMORA_LOGO},
      {175, 145, CalcWorld::OBJ_NUMORA_LOGO},
      {176, 145, CalcWorld::OBJ_NONE},
      {25, 94, CalcWorld::OBJ_NONE},
      {200, 120, CalcWorld::OBJ_NONE},
      // the maker's strip
      {22, 393, CalcWorld::OBJ_VANTOR},
      {617, 455, CalcWorld::OBJ_VANTOR},
      {21, 393, CalcWorld::OBJ_NONE},
      {617, 456, CalcWorld::OBJ_NONE},
      {300, 390, CalcWorld::OBJ_NONE},  // between the keys and the strip
      // screen corners and points off the screen
      {0, 0, CalcWorld::OBJ_NONE},
      {639, 479, CalcWorld::OBJ_NONE},
      {-1, -1, CalcWorld::OBJ_NONE},
      {-150, 180, CalcWorld::OBJ_NONE},
      {150, -180, CalcWorld::OBJ_NONE},
      {INT_MIN, INT_MIN, CalcWorld::OBJ_NONE},
      {INT_MAX, INT_MAX, CalcWorld::OBJ_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    EXPECT_EQ(Access::FindFocusedObject(c.x, c.y), c.expected);
  }
}

// The keypad as the picture lays it out: five columns 100 pixels apart, four
// rows 60 apart, keys 76 by 51; clear and the logos stand apart.
Obj KeypadLayoutAt(int x, int y) {
  // Written out by hand rather than taken from KeypadLayout::kKeys, so that a wrong rectangle
  // there shows as a mismatch. The fifth column holds a key in its last row alone; its other cells
  // answer OBJ_NONE like a gap.
  const Obj grid[4][5] = {
      {CalcWorld::OBJ_7, CalcWorld::OBJ_8, CalcWorld::OBJ_9,
       CalcWorld::OBJ_DIVIDE, CalcWorld::OBJ_NONE},
      {CalcWorld::OBJ_4, CalcWorld::OBJ_5, CalcWorld::OBJ_6,
       CalcWorld::OBJ_MULTIPLY, CalcWorld::OBJ_NONE},
      {CalcWorld::OBJ_1, CalcWorld::OBJ_2, CalcWorld::OBJ_3,
       CalcWorld::OBJ_SUBTRACT, CalcWorld::OBJ_NONE},
      {CalcWorld::OBJ_0, CalcWorld::OBJ_DOT, CalcWorld::OBJ_FACTORIAL,
       CalcWorld::OBJ_ADD, CalcWorld::OBJ_EQUALS},
  };
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 5; ++col) {
      // For (240, 230), column 1 starts at 225 and row 1 at 215, so the point is 15 right and 15
      // down inside 5.
      const int left = 125 + 100 * col, top = 155 + 60 * row;
      // The far ends are exclusive here: 125 + 76 = 201 is the first x past 7, which matches the
      // inclusive 200 in the table above.
      if (x >= left && x < left + 76 && y >= top && y < top + 51) {
        return grid[row][col];
      }
    }
  }
  // Clear ends at x 375 and y 142, the last values below 376 and 143. The grid starts at y 155 and
  // the strip at 393, so no two areas overlap and the order of these tests does not matter.
  if (x >= 247 && x < 247 + 129 && y >= 95 && y < 95 + 48) {
    return CalcWorld::OBJ_CLEAR;
  }
  if (x >= 25 && x <= 175 && y >= 95 && y <= 145) {
    return CalcWorld::OBJ_NUMORA_LOGO;
  }
  if (x >= 22 && x <= 617 && y >= 393 && y <= 455) return CalcWorld::OBJ_VANTOR;
  return CalcWorld::OBJ_NONE;
}

TEST(ScreenMap, EveryScreenPixelMatchesTheKeypadLayout) {
  int mismatches = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // The count goes up at each mismatch, but only the first five are reported one by one; a
      // shifted key would otherwise print thousands of lines. The final check still fails with the
      // full number.
      if (Access::FindFocusedObject(x, y) != KeypadLayoutAt(x, y) &&
          ++mismatches <= 5) {
        ADD_FAILURE() << "at (" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// The picture prints the layout's labels: each object's must be its own sign.
TEST(ScreenMap, EveryKeyIsLabelledWithItsOwnSign) {
  struct Case {
    Obj object;
    const char* szLabel;  // nullptr: painted without a label
  };
  const Case cases[] = {
      {CalcWorld::OBJ_0, "0"},
      {CalcWorld::OBJ_1, "1"},
      {CalcWorld::OBJ_2, "2"},
      {CalcWorld::OBJ_3, "3"},
      {CalcWorld::OBJ_4, "4"},
      {CalcWorld::OBJ_5, "5"},
      {CalcWorld::OBJ_6, "6"},
      {CalcWorld::OBJ_7, "7"},
      {CalcWorld::OBJ_8, "8"},
      {CalcWorld::OBJ_9, "9"},
      {CalcWorld::OBJ_DOT, "."},
      {CalcWorld::OBJ_EQUALS, "="},
      {CalcWorld::OBJ_MULTIPLY, "\u00d7"},
      {CalcWorld::OBJ_DIVIDE, "\u00f7"},
      {CalcWorld::OBJ_SUBTRACT, "\u2212"},
      {CalcWorld::OBJ_ADD, "+"},
      {CalcWorld::OBJ_FACTORIAL, "n!"},
      {CalcWorld::OBJ_CLEAR, "CLEAR"},
      {CalcWorld::OBJ_VANTOR, nullptr},
      {CalcWorld::OBJ_NUMORA_LOGO, nullptr},
  };
  // Equal sizes, together with each of the 20 different objects being found exactly once below,
  // mean that the layout holds no further entry.
  ASSERT_EQ(std::size(cases), std::size(KeypadLayout::kKeys));
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.object));
    // Counting instead of stopping at the first hit also catches an object listed twice.
    int nFound = 0;
    for (const KeypadLayout::Key& key : KeypadLayout::kKeys) {
      if (key.eObject != c.object) continue;
      ++nFound;
      if (c.szLabel == nullptr) {
        EXPECT_EQ(key.szLabel, nullptr);
      } else {
        ASSERT_NE(key.szLabel, nullptr);
        EXPECT_STREQ(key.szLabel, c.szLabel);
      }
    }
    EXPECT_EQ(nFound, 1);
  }
}

TEST(ScreenMap, ObjectLocationIsTheTopLeftCorner) {
  struct Case {
    Obj object;
    int x, y;
  };
  const Case cases[] = {
      {CalcWorld::OBJ_0, 125, 335},
      {CalcWorld::OBJ_9, 325, 155},
      {CalcWorld::OBJ_DOT, 225, 335},
      {CalcWorld::OBJ_EQUALS, 525, 335},
      {CalcWorld::OBJ_FACTORIAL, 325, 335},
      {CalcWorld::OBJ_CLEAR, 247, 95},
      {CalcWorld::OBJ_VANTOR, 22, 393},
      {CalcWorld::OBJ_NUMORA_LOGO, 25, 95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.object));
    // No object has a corner at -7, so an output that was never written shows in the comparison.
    int x = -7, y = -7;
    EXPECT_TRUE(CalcWorld::FindObjectLocation(c.object, x, y));
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  // Every object 1 to 20 has a rectangle, and its corner selects it.
  for (int32_t v = CalcWorld::OBJ_0; v <= CalcWorld::OBJ_NUMORA_LOGO; ++v) {
    SCOPED_TRACE(v);
    int x = -7, y = -7;
    // Stops the test on failure, since the lookup below would otherwise run on the -7
    // placeholders.
    ASSERT_TRUE(CalcWorld::FindObjectLocation(AsObject(v), x, y));
    EXPECT_EQ(Access::FindFocusedObject(x, y), AsObject(v));
  }
}

TEST(ScreenMap, ObjectWithoutRectangleLeavesOutputsAlone) {
  // 0 and 21 lie directly outside the valid range 1 to 20; the others are far from it.
  for (int32_t v : {0, -1, 21, 255, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(v);
    // Two different values, so that outputs cleared, overwritten or swapped would all show.
    int x = 1234, y = -5678;
    EXPECT_FALSE(CalcWorld::FindObjectLocation(AsObject(v), x, y));
    EXPECT_EQ(x, 1234);
    EXPECT_EQ(y, -5678);
  }
}

TEST(ScreenMap, HighlightStyleOfEachObject) {
  struct Case {
    // A plain number rather than an Obj, so that the table can also hold values outside the
    // enumeration.
    int32_t object;
    CalcWorld::eObjectHighlightType style;
  };
  // Ordinary keys share one style and the broader clear key has its own. The two logos can be
  // selected but get no highlight, the same answer as for a number that is no object.
  const Case cases[] = {
      {CalcWorld::OBJ_0, CalcWorld::HIGHLIGHT_STANDARD},
      {CalcWorld::OBJ_5, CalcWorld::HIGHLIGHT_STANDARD},
      {CalcWorld::OBJ_EQUALS, CalcWorld::HIGHLIGHT_STANDARD},
      {CalcWorld::OBJ_FACTORIAL, CalcWorld::HIGHLIGHT_STANDARD},
      {CalcWorld::OBJ_CLEAR, CalcWorld::HIGHLIGHT_WIDE},
      {CalcWorld::OBJ_NONE, CalcWorld::HIGHLIGHT_NONE},
      {CalcWorld::OBJ_VANTOR, CalcWorld::HIGHLIGHT_NONE},
      {CalcWorld::OBJ_NUMORA_LOGO, CalcWorld::HIGHLIGHT_NONE},
      {21, CalcWorld::HIGHLIGHT_NONE},
      {-1, CalcWorld::HIGHLIGHT_NONE},
      {INT32_MIN, CalcWorld::HIGHLIGHT_NONE},
      {INT32_MAX, CalcWorld::HIGHLIGHT_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    EXPECT_EQ(CalcWorld::GetObjectHighlightType(AsObject(c.object)), c.style);
  }
}

// A key's number is its input (one numbering); what else the pointer can
// select, and any number handed in that is no object, enters nothing.
TEST(ScreenMap, ObjectsThatAreNoKeysEnterNothing) {
  const int32_t objects[] = {CalcWorld::OBJ_NONE,
                             CalcWorld::OBJ_VANTOR,
                             CalcWorld::OBJ_NUMORA_LOGO,
                             21,
                             -1,
                             INT32_MIN,
                             INT32_MAX};
  for (int32_t object : objects) {
    SCOPED_TRACE(object);
    EXPECT_EQ(Access::Translate(AsObject(object)), Calculator::INP_NONE);
  }
}

// Pressing where a key is drawn enters that key.
TEST(ScreenMap, PressesOnTheKeypadDriveTheCalculator) {
  Calculator calc;
  calc.Initialize();
  // None of these points is a key's corner or centre. (450, 230) falls in column 3, row 1, which
  // is multiply, and (330, 300) in column 2, row 2, which is 3. The presses thus enter 57 x 3 =,
  // giving 171.
  const int presses[][2] = {
      {240, 230}, {130, 160}, {450, 230}, {330, 300}, {560, 360}};  // 5 7 x 3 =
  for (const auto& p : presses) {
    calc.NewCalculatorInput(
        Access::Translate(Access::FindFocusedObject(p[0], p[1])));
  }
  EXPECT_STREQ(calc.GetDisplayString(), "171");
}

}  // namespace
