/*
 * Drives a Calculator one input code at a time, as the keypad does, and checks the text, number
 * and entry state that result. Fresh supplies an initialized calculator, Keys turns a readable key
 * string into codes, and Press feeds them in and gathers the display texts. Where the text alone
 * cannot tell two states apart, the tests read private fields through CalculatorTestAccess, which
 * also sets the display value and calls Factorial directly for values that are awkward to type. A
 * key acts on the state left by the keys before it, so tests take a new calculator wherever they
 * need a clean start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "Calculator.h"

using Input = Calculator::eCalcInputType;

// Reaches the fields that the public interface does not show.
struct CalculatorTestAccess {
  static Calculator::eCalcStateType State(const Calculator& c) {
    return c.eState;
  }
  static double Total(const Calculator& c) { return c.fTotalData; }
  static int Digits(const Calculator& c) { return c.nNumDigitsEntered; }
  static int Decimals(const Calculator& c) { return c.nNumDecimalsEntered; }
  // Bypasses key entry: the state and the digit counts keep their values, so use it only to check
  // how a number is shown.
  static void SetDisplay(Calculator& c, double f) { c.fDisplayData = f; }
  static double Factorial(double f) { return Calculator::Factorial(f); }
};
using Access = CalculatorTestAccess;

namespace {

// Turns key labels, as written on the keypad, into input codes:
// "1 pt 5 + 2 =" -> INP_1 INP_DOT INP_5 INP_ADD INP_2 INP_EQUALS.
std::vector<Input> Keys(const std::string& labels) {
  std::vector<Input> codes;
  std::istringstream in(labels);
  std::string key;
  // Labels are split at white space, so digits must be spaced: "12" is one unknown label, not two
  // keys.
  while (in >> key) {
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
      // Relies on the ten digit codes being consecutive: '7' - '0' is 7, giving INP_0 + 7.
      codes.push_back(static_cast<Input>(Calculator::INP_0 + (key[0] - '0')));
    } else if (key == "pt") {
      codes.push_back(Calculator::INP_DOT);
    } else if (key == "+") {
      codes.push_back(Calculator::INP_ADD);
    } else if (key == "-") {
      codes.push_back(Calculator::INP_SUBTRACT);
    } else if (key == "x") {
      codes.push_back(Calculator::INP_MULTIPLY);
    } else if (key == "/") {
      codes.push_back(Calculator::INP_DIVIDE);
    } else if (key == "!") {
      codes.push_back(Calculator::INP_FACTORIAL);
    } else if (key == "=") {
      codes.push_back(Calculator::INP_EQUALS);
    } else if (key == "CLR") {
      codes.push_back(Calculator::INP_CLEAR);
    } else {
      // Marks the test as failed but does not stop it; the unknown label adds no code, so the list
      // of texts comes out shorter too.
      ADD_FAILURE() << "unknown key label '" << key << "'";
    }
  }
  return codes;
}

std::vector<Input> Repeat(Input code, int count) {
  return std::vector<Input>(count, code);
}

// Feeds the codes and returns the display text after each one.
std::string Press(Calculator& calc, const std::vector<Input>& codes) {
  std::string shown;
  for (Input code : codes) {
    calc.NewCalculatorInput(code);
    if (!shown.empty()) shown += ' ';
    // Copies the text at once, before the next key can change it.
    shown += calc.GetDisplayString();
  }
  return shown;
}

Calculator Fresh() {
  Calculator calc;
  calc.Initialize();
  return calc;
}

TEST(Calculator, StartsAtZero) {
  Calculator calc = Fresh();
  EXPECT_STREQ(calc.GetDisplayString(), "0");
  EXPECT_EQ(Access::State(calc), Calculator::STATE_INPUT_LEFT);
}

TEST(Calculator, KeySequencesShowTheseTexts) {
  struct Case {
    const char* keys;
    const char* shown;  // display text after each key
  };
  // Operators apply strictly from left to right: 2 + 3 x 4 gives 20, and 5 - 7 x 0 is -2 x 0,
  // hence -0. An operator shows 0 for the operand to come, and that 0 counts if none is typed, so
  // 5 x = gives 0. Factorial first completes the pending operation: 5 + 3 ! is 8!, 40320. It drops
  // the fraction but leaves the entry in its fraction state, so after 2.5 ! shows 2, a 3 makes
  // 2.3.
  const Case cases[] = {
      {"1 2 + 3 =", "1 12 0 3 15"},
      {"2 + 3 x 4 =", "2 0 3 0 4 20"},
      {"4 - 1 0 =", "4 0 1 10 -6"},
      {"1 / 4 =", "1 0 4 0.25"},
      {"1 pt 5 + 2 pt 2 5 =", "1 1 1.5 0 2 2 2.2 2.25 3.75"},
      {"pt 5", "0 0.5"},
      {"1 pt pt 5", "1 1 1 1.5"},
      {"0 0 7", "0 0 7"},
      {"1 2 3 4 5 6 7 8 9",
       "1 12 123 1234 12345 123456 1234567 12345678 1.2345679e+08"},
      {"pt 0 0 0 1", "0 0 0 0 0.0001"},
      {"pt 0 0 0 0 1", "0 0 0 0 0 1e-05"},
      {"5 !", "5 120"},
      {"3 pt 9 !", "3 3 3.9 6"},
      {"1 6 9 !", "1 16 169 4.269068e+304"},
      {"1 7 0 !", "1 17 170 7.2574156e+306"},
      {"1 7 0 pt 9 !", "1 17 170 170 170.9 7.2574156e+306"},
      {"1 7 1 !", "1 17 171 inf"},
      {"!", "1"},
      {"1 !", "1 1"},
      {"=", "0"},
      {"5 + 3 !", "5 0 3 40320"},
      {"1 2 + 3 = 7", "1 12 0 3 15 7"},
      {"1 2 + 3 = x 2 =", "1 12 0 3 15 0 2 30"},
      {"1 2 + 3 = pt 5", "1 12 0 3 15 15 15.5"},
      {"7 + 5 = =", "7 0 5 12 12"},
      {"2 pt 5 ! 3", "2 2 2.5 2 2.3"},
      {"2 pt 5 ! pt 3", "2 2 2.5 2 2 2.3"},
      {"2 x + 3 =", "2 0 0 3 3"},
      {"2 + x 3 =", "2 0 0 3 6"},
      {"5 + =", "5 0 5"},
      {"5 x =", "5 0 0"},
      {"5 / =", "5 0 inf"},
      {"0 / 0 =", "0 0 0 nan"},
      {"5 - 6 / 0 =", "5 0 6 0 0 -inf"},
      {"5 - 7 x 0 =", "5 0 7 0 0 -0"},
      {"5 + 3 CLR 4", "5 0 3 0 4"},
      {"6 x 7 =", "6 0 7 42"},
      // Errors stay visible through every operation until clear.
      {"0 / 0 = + 1 =", "0 0 0 nan 0 1 nan"},
      {"0 / 0 = CLR 2", "0 0 0 nan 0 2"},
      {"1 / 0 = - 1 =", "1 0 0 inf 0 1 inf"},
      // Factorial of an error or of a negative number is nan, of +inf inf.
      {"0 / 0 = !", "0 0 0 nan nan"},
      {"0 / 0 !", "0 0 0 nan"},
      {"0 - 3 = !", "0 0 3 -3 nan"},
      {"0 - pt 5 = !", "0 0 0 0.5 -0.5 nan"},
      {"5 / 0 = !", "5 0 0 inf inf"},
      {"0 - 5 / 0 = !", "0 0 5 0 0 -inf nan"},
      {"5 - 7 x 0 = !", "5 0 7 0 0 -0 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // A new calculator for each row, so an error left by one, such as nan, cannot reach the next.
    Calculator calc = Fresh();
    EXPECT_EQ(Press(calc, Keys(c.keys)), c.shown);
  }
}

TEST(Calculator, FactorialComputesUpTo170AndOverflowsOnlyBeyond) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double arg;
    double expected;
  };
  // 3.9 is cut to 3, giving 6. 4294967296 is 2 to the 32nd: narrowed to 32 bits it would become 0
  // and yield 1 instead of inf.
  const Case cases[] = {
      {0.0, 1.0},
      {-0.0, 1.0},
      {0.99, 1.0},
      {1.0, 1.0},
      {2.0, 2.0},
      {3.9, 6.0},
      {20.0, 2432902008176640000.0},
      {171.0, inf},
      {1e300, inf},
      {inf, inf},
      {4294967296.0, inf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    EXPECT_EQ(Access::Factorial(c.arg), c.expected);
  }
  // 170! is the product 2 x 3 x ... x 170 in order, and finite.
  double f170 = 1.0;
  // The order matters: each product is rounded, and the comparisons below are exact, so another
  // order could differ in the last bits.
  for (int i = 2; i <= 170; ++i) f170 *= i;
  EXPECT_TRUE(std::isfinite(f170));
  EXPECT_EQ(Access::Factorial(170.0), f170);
  EXPECT_EQ(Access::Factorial(170.5), f170);

  // These need a loop of their own because nan compares unequal even to itself. -0.5 shows that
  // the sign is tested before the fraction is dropped; cut first, it would become -0, whose
  // factorial is 1.
  for (double arg : {nan, -nan, -1.0, -0.5, -170.0, -inf}) {
    SCOPED_TRACE(arg);
    EXPECT_TRUE(std::isnan(Access::Factorial(arg)));
  }
}

TEST(Calculator, DisplayTextOfSpecialValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value;
    const char* text;
  };
  // Shown in turn on one calculator: a display whose text stayed that of
  // an equal value before (0 and -0) would show it.
  const Case cases[] = {
      {nan, "nan"},
      {std::copysign(nan, -1.0), "nan"},  // printf alone would say "-nan"
      {0.0, "0"},
      {-0.0, "-0"},
      {0.0, "0"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {-std::numeric_limits<double>::max(), "-1.7976931e+308"},
      {-std::numeric_limits<double>::denorm_min(), "-4.9406565e-324"},
      {99999999.0, "99999999"},
      {999999996.0, "1e+09"},
  };
  Calculator calc = Fresh();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Access::SetDisplay(calc, c.value);
    // Eight significant digits are shown: 99999999 just fits, while 999999996 rounds up to 1e+09.
    EXPECT_STREQ(calc.GetDisplayString(), c.text);
  }
}

TEST(Calculator, EntryTakesAtMost1000Digits) {
  // 1000 zeros keep the value 0, so a digit that slipped past the cap
  // would show.
  Calculator calc = Fresh();
  Press(calc, Repeat(Calculator::INP_0, 1000));
  EXPECT_EQ(Access::Digits(calc), 1000);
  calc.NewCalculatorInput(Calculator::INP_5);
  // A digit let through would show 5 here.
  EXPECT_STREQ(calc.GetDisplayString(), "0");
  EXPECT_EQ(Access::Digits(calc), 1000);

  // The cap counts the digits on both sides of the point.
  calc = Fresh();
  Press(calc, Repeat(Calculator::INP_0, 995));
  // The point uses up no digit: 995 zeros, the 1 and four decimals make 1000, so the 6 is dropped
  // and the text stays 1.2345.
  EXPECT_EQ(Press(calc, Keys("1 pt 2 3 4 5 6")),
            "1 1 1.2 1.23 1.234 1.2345 1.2345");
  EXPECT_EQ(Access::Digits(calc), 1000);
  EXPECT_EQ(Access::Decimals(calc), 4);

  // The same cap holds for the second operand.
  calc = Fresh();
  Press(calc, Keys("7 +"));
  Press(calc, Repeat(Calculator::INP_0, 1000));
  // The 9 is refused, leaving 7 + 0; had it been taken, the texts would be 9 and 16.
  EXPECT_EQ(Press(calc, Keys("9 =")), "0 7");
}

TEST(Calculator, PointAfterTheDigitCapStillSwitchesState) {
  Calculator calc = Fresh();
  Press(calc, Repeat(Calculator::INP_0, 1000));
  calc.NewCalculatorInput(Calculator::INP_DOT);
  EXPECT_EQ(Access::State(calc), Calculator::STATE_INPUT_RIGHT);
  // Seen by the user: factorial resets the entry, and in the fraction state
  // the next digit is appended after the point instead of replacing.
  EXPECT_EQ(Press(calc, Keys("! 5")), "1 1.5");

  calc = Fresh();
  Press(calc, Keys("3 +"));
  Press(calc, Repeat(Calculator::INP_0, 1000));
  calc.NewCalculatorInput(Calculator::INP_DOT);
  EXPECT_EQ(Access::State(calc), Calculator::STATE_INPUT_SECOND_RIGHT);
}

TEST(Calculator, IntegerOf309NinesOverflowsAndStaysInf) {
  Calculator calc = Fresh();
  // 308 nines are just under 1e308, still below the largest double of about 1.8e308; one more
  // digit multiplies by ten and overflows.
  Press(calc, Repeat(Calculator::INP_9, 308));
  EXPECT_TRUE(std::isfinite(calc.GetDisplayNumber()));
  EXPECT_STREQ(calc.GetDisplayString(), "1e+308");
  calc.NewCalculatorInput(Calculator::INP_9);
  EXPECT_STREQ(calc.GetDisplayString(), "inf");
  EXPECT_EQ(Press(calc, Keys("9 0 pt 5")), "inf inf inf inf");
}

TEST(Calculator, DisplayOf42IsNotAlwaysTheNumber42) {
  Calculator calc = Fresh();
  Press(calc, Keys("4 1 pt"));
  // The value is now 41.9999999999, which eight significant digits round to 42. CalcWorld compares
  // the number, not the text, with 42, so this entry does not start the spiral.
  Press(calc, Repeat(Calculator::INP_9, 10));
  EXPECT_STREQ(calc.GetDisplayString(), "42");
  EXPECT_LT(calc.GetDisplayNumber(), 42.0);

  calc = Fresh();
  Press(calc, Keys("6 x 7 ="));
  EXPECT_EQ(calc.GetDisplayNumber(), 42.0);
}

TEST(Calculator, CodesOutsideTheKeysChangeNothingInAnyState) {
  // Runs parallel to the states below: entry s must leave the calculator in states[s], and the
  // loop's bound of 4 has to follow both arrays.
  const char* toEachState[] = {"1 2", "1 pt 5", "1 + 2", "1 + 2 pt 5"};
  const Calculator::eCalcStateType states[] = {
      Calculator::STATE_INPUT_LEFT, Calculator::STATE_INPUT_RIGHT,
      Calculator::STATE_INPUT_SECOND_LEFT,
      Calculator::STATE_INPUT_SECOND_RIGHT};
  const int32_t ignored[] = {
      Calculator::INP_NONE, -1, 19, 20, 255, INT32_MIN, INT32_MAX};
  for (int s = 0; s < 4; ++s) {
    Calculator calc = Fresh();
    Press(calc, Keys(toEachState[s]));
    // Fatal on purpose: if the keys led to another state, the checks below would pass without
    // testing the intended one.
    ASSERT_EQ(Access::State(calc), states[s]);
    // Held as a string, so that the later comparison is by content and against the text as it was
    // before the ignored codes.
    const std::string shown = calc.GetDisplayString();
    const double total = Access::Total(calc);
    const int digits = Access::Digits(calc);
    const int decimals = Access::Decimals(calc);
    for (int32_t code : ignored) {
      SCOPED_TRACE(std::string(toEachState[s]) + " then code " +
                   std::to_string(code));
      // One calculator takes the codes in turn, so a change caused by one would also show up under
      // those after it.
      calc.NewCalculatorInput(static_cast<Input>(code));
      EXPECT_EQ(Access::State(calc), states[s]);
      EXPECT_EQ(calc.GetDisplayString(), shown);
      EXPECT_EQ(Access::Total(calc), total);
      EXPECT_EQ(Access::Digits(calc), digits);
      EXPECT_EQ(Access::Decimals(calc), decimals);
    }
  }
}

}  // namespace
