/*
 * Turns a typed character or a key code into the midpoint of one rectangle in a fixed table. Both
 * lookups only choose the rectangle; a shared helper writes the point and reports success. No
 * state is kept, so calls may come in any order, and on false the caller's point is left
 * untouched.
 */
#include "KeyboardKeypad.h"

namespace platform {
namespace {

// One key of the picture: bounds inclusive, drawing-space pixels.
struct KeyRectangle {
  int xMin;
  int yMin;
  int xMax;
  int yMax;
};

// Indexed by the digit's value, so the rows must stay in order 0 to 9, whatever their place in the
// picture.
constexpr KeyRectangle kDigits[10] = {
    {125, 335, 200, 385},  // 0
    {125, 275, 200, 325},  // 1
    {225, 275, 300, 325},  // 2
    {325, 275, 400, 325},  // 3
    {125, 215, 200, 265},  // 4
    {225, 215, 300, 265},  // 5
    {325, 215, 400, 265},  // 6
    {125, 155, 200, 205},  // 7
    {225, 155, 300, 205},  // 8
    {325, 155, 400, 205},  // 9
};
constexpr KeyRectangle kPoint = {225, 335, 300, 385};
constexpr KeyRectangle kFactorial = {325, 335, 400, 385};
constexpr KeyRectangle kDivide = {425, 155, 500, 205};
constexpr KeyRectangle kMultiply = {425, 215, 500, 265};
constexpr KeyRectangle kSubtract = {425, 275, 500, 325};
constexpr KeyRectangle kAdd = {425, 335, 500, 385};
constexpr KeyRectangle kEquals = {525, 335, 600, 385};
constexpr KeyRectangle kClear = {247, 95, 375, 142};

// Always true, so that a lookup can return it directly. Integer division drops a half pixel: the 7
// key gives x = (125 + 200) / 2 = 162 and y = (155 + 205) / 2 = 180.
bool CentreOf(const KeyRectangle& key, KeyboardKeypad::Point& centre) {
  centre.x = (key.xMin + key.xMax) / 2;
  centre.y = (key.yMin + key.yMax) / 2;
  return true;
}

}  // namespace

bool KeyboardKeypad::CentreOfCharacter(char character, Point& centre) {
  if (character >= '0' && character <= '9') {
    return CentreOf(kDigits[character - '0'], centre);
  }
  switch (character) {
    case '.':
    case ',': return CentreOf(kPoint, centre);
    case '+': return CentreOf(kAdd, centre);
    case '-': return CentreOf(kSubtract, centre);
    case '*':
    case 'x':
    case 'X': return CentreOf(kMultiply, centre);
    case '/': return CentreOf(kDivide, centre);
    case '=': return CentreOf(kEquals, centre);
    case '!': return CentreOf(kFactorial, centre);
    case 'c':
    case 'C': return CentreOf(kClear, centre);
    default: return false;
  }
}

bool KeyboardKeypad::CentreOfKey(SDL_Keycode key, Point& centre) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return CentreOf(kEquals, centre);
    case SDLK_BACKSPACE:
    case SDLK_DELETE: return CentreOf(kClear, centre);
    default: return false;
  }
}

}  // namespace platform
