#include "Calculator.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// 170! is the largest factorial a double holds; 171! overflows.
constexpr double LARGEST_FACTORIAL_ARGUMENT = 170.0;

}  // namespace

void Calculator::Initialize() {
  fDisplayData = 0.0;
  fTotalData = 0.0;
  ResetEntryData();
  eState = STATE_INPUT_LEFT;
}

void Calculator::NewCalculatorInput(eCalcInputType eCalcInput) {
  if (eCalcInput == INP_CLEAR) {
    Initialize();
    return;
  }
  const bool bOperationPending =
      eState == STATE_INPUT_SECOND_LEFT || eState == STATE_INPUT_SECOND_RIGHT;
  const bool bInFraction =
      eState == STATE_INPUT_RIGHT || eState == STATE_INPUT_SECOND_RIGHT;

  if (IsDigit(eCalcInput)) {
    const double fDigit = static_cast<double>(GetDigit(eCalcInput));
    fDisplayData = bInFraction ? AddDigitRightOfDecimal(fDisplayData, fDigit)
                               : AddDigitLeftOfDecimal(fDisplayData, fDigit);
  } else if (eCalcInput == INP_DOT) {
    if (!bInFraction) {
      eState = bOperationPending ? STATE_INPUT_SECOND_RIGHT : STATE_INPUT_RIGHT;
    }
  } else if (IsOperation(eCalcInput)) {
    if (bOperationPending) {
      ChainOperation(eCalcInput);
    } else {
      SetForOperation(eCalcInput);
      ResetEntryData();
    }
  } else if (eCalcInput == INP_EQUALS) {
    // A second equals must not repeat the last operation.
    if (bOperationPending) Complete();
  } else if (IsImmediateOperation(eCalcInput)) {
    if (bOperationPending) {
      Complete();
      fDisplayData = PerformOperation(fDisplayData, 0.0, INP_FACTORIAL);
    } else {
      FactorialInPlace();
    }
  }
  // INP_NONE and codes outside the list change nothing.
}

// The display is asked for its text twice every frame and mostly holds what
// it held: formatting it costs an idle frame more than the rest of its
// draw. The value is compared bit for bit, as 0 and -0 show apart.
const char* Calculator::GetDisplayString() {
  if (bFormatted &&
      std::memcmp(&fFormattedData, &fDisplayData, sizeof fDisplayData) == 0) {
    return szDisplayString;
  }
  bFormatted = true;
  fFormattedData = fDisplayData;
  // printf shows a NaN with its sign bit set as "-nan"; an error has no sign.
  if (std::isnan(fDisplayData)) {
    std::strcpy(szDisplayString, "nan");
  } else {
    std::snprintf(szDisplayString, sizeof szDisplayString, "%0.8g",
                  fDisplayData);
  }
  return szDisplayString;
}

bool Calculator::IsDigit(eCalcInputType eCalcInput) {
  return eCalcInput >= INP_0 && eCalcInput <= INP_9;
}

bool Calculator::IsOperation(eCalcInputType eCalcInput) {
  return eCalcInput >= INP_MULTIPLY && eCalcInput <= INP_ADD;
}

bool Calculator::IsImmediateOperation(eCalcInputType eCalcInput) {
  return eCalcInput == INP_FACTORIAL;
}

int Calculator::GetDigit(eCalcInputType eCalcInput) {
  return IsDigit(eCalcInput) ? eCalcInput - INP_0 : -1;
}

void Calculator::ResetEntryData() {
  nNumDecimalsEntered = 0;
  nNumDigitsEntered = 0;
}

double Calculator::AddDigitLeftOfDecimal(double fOriginal, double fAdd) {
  // The first digit of an entry replaces whatever the display held.
  if (nNumDigitsEntered == 0) {
    nNumDigitsEntered = 1;
    return fAdd;
  }
  if (nNumDigitsEntered >= MAX_ENTRY_DIGITS) return fOriginal;
  ++nNumDigitsEntered;
  return fOriginal * 10.0 + fAdd;
}

double Calculator::AddDigitRightOfDecimal(double fOriginal, double fAdd) {
  if (nNumDigitsEntered >= MAX_ENTRY_DIGITS) return fOriginal;
  ++nNumDigitsEntered;
  ++nNumDecimalsEntered;
  // Scaling the digit before adding keeps each step's rounding to a single
  // addition on the typed value.
  const double fFraction = fAdd / std::pow(10.0, nNumDecimalsEntered);
  return fOriginal + fFraction;
}

double Calculator::PerformOperation(double fOperand1, double fOperand2,
                                    eCalcInputType eOperation) {
  switch (eOperation) {
    case INP_MULTIPLY: return fOperand1 * fOperand2;
    case INP_DIVIDE: return fOperand1 / fOperand2;
    case INP_SUBTRACT: return fOperand1 - fOperand2;
    case INP_ADD: return fOperand1 + fOperand2;
    case INP_FACTORIAL: return Factorial(fOperand1);
    default: return std::numeric_limits<double>::quiet_NaN();
  }
}

double Calculator::Factorial(double fOperand1) {
  // An error already on the display stays visible, and a negative argument
  // has no factorial; both are NaN rather than a made-up number.
  if (std::isnan(fOperand1) || fOperand1 < 0.0) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  const double fWhole = std::trunc(fOperand1);
  // Also catches +inf and values beyond any integer type, before converting.
  if (fWhole > LARGEST_FACTORIAL_ARGUMENT) {
    return std::numeric_limits<double>::infinity();
  }
  const int n = static_cast<int>(fWhole);
  double fTotal = 1.0;
  for (int i = 2; i <= n; ++i) fTotal *= i;
  return fTotal;
}

void Calculator::SetForOperation(eCalcInputType eCalcInput) {
  eOperation = eCalcInput;
  eState = STATE_INPUT_SECOND_LEFT;
  fTotalData = fDisplayData;
  fDisplayData = 0.0;
  ResetEntryData();
}

void Calculator::ChainOperation(eCalcInputType eCalcInput) {
  fDisplayData = PerformOperation(fTotalData, fDisplayData, eOperation);
  SetForOperation(eCalcInput);
  ResetEntryData();
}

void Calculator::Complete() {
  fDisplayData = PerformOperation(fTotalData, fDisplayData, eOperation);
  fTotalData = 0.0;
  ResetEntryData();
  eState = STATE_INPUT_LEFT;
}

void Calculator::FactorialInPlace() {
  fDisplayData = PerformOperation(fDisplayData, 0.0, INP_FACTORIAL);
  ResetEntryData();
}
