// The arithmetic engine behind the keypad: an immediate-execution calculator
// with one pending operation, fed one key code per press.
//
// Numbers are typed digit by digit with at most one point; operations run
// strictly left to right with no precedence; factorial acts at once on the
// displayed value. All arithmetic is IEEE double precision, so there is no
// error state: infinities and NaN are shown as text and carried along until
// clear. This unit deliberately knows nothing of the screen, the controllers
// or the console, and includes only the standard library.
#pragma once

#include <cstdint>

class Calculator {
 public:
  // Key codes. Fixed 32-bit width so that any code a caller hands in, also
  // one outside the list, is a valid value that the engine can ignore.
  enum eCalcInputType : int32_t {
    INP_NONE = 0,
    INP_0 = 1,
    INP_1 = 2,
    INP_2 = 3,
    INP_3 = 4,
    INP_4 = 5,
    INP_5 = 6,
    INP_6 = 7,
    INP_7 = 8,
    INP_8 = 9,
    INP_9 = 10,
    INP_DOT = 11,
    INP_EQUALS = 12,
    INP_MULTIPLY = 13,
    INP_DIVIDE = 14,
    INP_SUBTRACT = 15,
    INP_ADD = 16,
    INP_FACTORIAL = 17,
    INP_CLEAR = 18,
  };

  enum eCalcStateType : int32_t {
    STATE_INPUT_LEFT = 0,   // integer part of the first number, or a result
    STATE_INPUT_RIGHT = 1,  // fraction part of the first number
    STATE_INPUT_SECOND_LEFT =
        2,  // operation pending, integer part of the second
    STATE_INPUT_SECOND_RIGHT =
        3,  // operation pending, fraction part of the second
  };

  // Back to the start state: display value 0, nothing pending.
  void Initialize();

  // Processes one key press. Unknown codes change nothing.
  void NewCalculatorInput(eCalcInputType eCalcInput);

  // The display value as "%0.8g" text. The buffer belongs to the calculator
  // and is rewritten by every call.
  const char* GetDisplayString();

  double GetDisplayNumber() const { return fDisplayData; }

 private:
  friend struct CalculatorTestAccess;

  // An entry takes at most this many digits, both sides of the point.
  static constexpr int MAX_ENTRY_DIGITS = 1000;

  static bool IsDigit(eCalcInputType eCalcInput);
  static bool IsOperation(eCalcInputType eCalcInput);
  static bool IsImmediateOperation(eCalcInputType eCalcInput);
  static int GetDigit(eCalcInputType eCalcInput);

  void ResetEntryData();
  double AddDigitLeftOfDecimal(double fOriginal, double fAdd);
  double AddDigitRightOfDecimal(double fOriginal, double fAdd);
  static double PerformOperation(double fOperand1, double fOperand2,
                                 eCalcInputType eOperation);
  static double Factorial(double fOperand1);
  void SetForOperation(eCalcInputType eCalcInput);

  // The actions of the transition table that take more than one step.
  void ChainOperation(eCalcInputType eCalcInput);
  void Complete();
  void FactorialInPlace();

  // Initialize gives these their real start values; the initialisers only
  // keep a calculator that is read before Initialize from showing garbage.
  double fDisplayData = 0.0;
  double fTotalData = 0.0;
  int nNumDecimalsEntered = 0;
  int nNumDigitsEntered = 0;
  eCalcInputType eOperation = INP_NONE;
  eCalcStateType eState = STATE_INPUT_LEFT;
  char szDisplayString[64] = {};
};
