// The calculator fed any key codes: each byte is a code (the known ones and
// many unknown), and 0xff followed by four bytes is a whole 32-bit code.
// After every key the display is a short number text as "%0.8g" writes
// one, or inf, -inf or nan, and it reads back as the display's value;
// after clear it is 0.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Calculator.h"
#include "FuzzCheck.h"

namespace {

// "-1.2345679e+308" is the longest a double takes at 8 significant digits.
constexpr size_t kLongestDisplay = 15;

size_t Digits(const std::string& text, size_t at) {
  size_t end = at;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  return end - at;
}

// -?DIGITS(.DIGITS)?(e[+-]DIGITS)?, no leading zero but a lone one, no
// trailing zero after the point: what "%0.8g" writes for a finite double.
bool IsNumberText(const std::string& text) {
  if (text == "inf" || text == "-inf" || text == "nan") return true;
  size_t at = text.compare(0, 1, "-") == 0 ? 1 : 0;
  size_t whole = Digits(text, at);
  if (whole == 0 || whole > 8 || (whole > 1 && text[at] == '0')) return false;
  at += whole;
  if (at < text.size() && text[at] == '.') {
    size_t fraction = Digits(text, at + 1);
    if (fraction == 0 || text[at + fraction] == '0') return false;
    at += 1 + fraction;
  }
  if (at < text.size() && text[at] == 'e') {
    if (at + 1 >= text.size() || (text[at + 1] != '+' && text[at + 1] != '-'))
      return false;
    size_t exponent = Digits(text, at + 2);
    if (exponent < 2 || exponent > 3) return false;
    at += 2 + exponent;
  }
  return at == text.size();
}

void CheckDisplay(Calculator& calculator) {
  std::string text = calculator.GetDisplayString();
  fuzz::Require(text.size() <= kLongestDisplay, "the display is short", text);
  fuzz::Require(IsNumberText(text), "the display is a number, inf, -inf or nan",
                text);
  double shown = calculator.GetDisplayNumber();
  if (std::isnan(shown)) {
    fuzz::Require(text == "nan", "NaN shows as nan", text);
    return;
  }
  double read = std::strtod(text.c_str(), nullptr);
  bool close = std::isinf(shown)
                   ? read == shown
                   : std::fabs(read - shown) <= std::fabs(shown) * 1e-7;
  fuzz::Require(close, "the display text reads back as the display's value",
                text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Calculator calculator;
  calculator.Initialize();
  CheckDisplay(calculator);
  for (size_t i = 0; i < size; ++i) {
    int32_t code = data[i];
    if (data[i] == 0xff && i + 4 < size) {
      std::memcpy(&code, data + i + 1, sizeof code);
      i += 4;
    }
    calculator.NewCalculatorInput(
        static_cast<Calculator::eCalcInputType>(code));
    CheckDisplay(calculator);
    if (code == Calculator::INP_CLEAR) {
      fuzz::Require(std::strcmp(calculator.GetDisplayString(), "0") == 0,
                    "clear shows 0", calculator.GetDisplayString());
    }
  }
  return 0;
}
