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

#include "KeypadLayout.h"

class Calculator {
 public:
  // Key codes: the keypad's own key numbers (KeypadLayout), so that a key
  // is its input. Any code a caller hands in, also one outside the list, is
  // a valid value that the engine ignores.
  using eCalcInputType = KeypadLayout::eKeyType;
  static constexpr eCalcInputType INP_NONE = KeypadLayout::KEY_NONE;
  static constexpr eCalcInputType INP_0 = KeypadLayout::KEY_0;
  static constexpr eCalcInputType INP_1 = KeypadLayout::KEY_1;
  static constexpr eCalcInputType INP_2 = KeypadLayout::KEY_2;
  static constexpr eCalcInputType INP_3 = KeypadLayout::KEY_3;
  static constexpr eCalcInputType INP_4 = KeypadLayout::KEY_4;
  static constexpr eCalcInputType INP_5 = KeypadLayout::KEY_5;
  static constexpr eCalcInputType INP_6 = KeypadLayout::KEY_6;
  static constexpr eCalcInputType INP_7 = KeypadLayout::KEY_7;
  static constexpr eCalcInputType INP_8 = KeypadLayout::KEY_8;
  static constexpr eCalcInputType INP_9 = KeypadLayout::KEY_9;
  static constexpr eCalcInputType INP_DOT = KeypadLayout::KEY_DOT;
  static constexpr eCalcInputType INP_EQUALS = KeypadLayout::KEY_EQUALS;
  static constexpr eCalcInputType INP_MULTIPLY = KeypadLayout::KEY_MULTIPLY;
  static constexpr eCalcInputType INP_DIVIDE = KeypadLayout::KEY_DIVIDE;
  static constexpr eCalcInputType INP_SUBTRACT = KeypadLayout::KEY_SUBTRACT;
  static constexpr eCalcInputType INP_ADD = KeypadLayout::KEY_ADD;
  static constexpr eCalcInputType INP_FACTORIAL = KeypadLayout::KEY_FACTORIAL;
  static constexpr eCalcInputType INP_CLEAR = KeypadLayout::KEY_CLEAR;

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
  // and is rewritten when the value changed.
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
  double fFormattedData = 0.0;  // the value szDisplayString shows
  bool bFormatted = false;
};
