// The keypad picture's layout, written once: every rectangle of the keypad
// screen that the pointer can select, what the picture prints on it, and
// which typed characters stand for it on a desktop keyboard.
//
// The world's screen map, the picture tool that draws the keypad and the
// desktop shell's typed-key map are all built from this table, so moving a
// key means editing its row here and redrawing the picture. It is plain
// constexpr data with no dependencies, so that the picture tool can use it
// without the program. The keys' numbers are written here once too: the
// calculator's input codes and the world's selectable objects are these
// numbers under their own names. It deliberately says nothing of highlight
// styles or of what a key does: those are the world's and the calculator's
// rules.
#pragma once

#include <cstdint>

namespace KeypadLayout {

// Every object of the keypad screen. A key's number is also its input code
// for the calculator (1 to 18); the two logos come after the keys. Fixed
// 32-bit width, so that any number handed in is a valid value to reject.
enum eKeyType : int32_t {
  KEY_NONE = 0,
  KEY_0 = 1,
  KEY_1 = 2,
  KEY_2 = 3,
  KEY_3 = 4,
  KEY_4 = 5,
  KEY_5 = 6,
  KEY_6 = 7,
  KEY_7 = 8,
  KEY_8 = 9,
  KEY_9 = 10,
  KEY_DOT = 11,
  KEY_EQUALS = 12,
  KEY_MULTIPLY = 13,
  KEY_DIVIDE = 14,
  KEY_SUBTRACT = 15,
  KEY_ADD = 16,
  KEY_FACTORIAL = 17,
  KEY_CLEAR = 18,
  KEY_MAKER_STRIP = 19,  // the maker's logo strip along the bottom
  KEY_LOGO = 20,         // the program's logo at the top left
};

struct Key {
  eKeyType eObject;
  // Bounds in screen pixels, all four inclusive.
  int xMin;
  int yMin;
  int xMax;
  int yMax;
  // UTF-8 text the picture prints on the key; nullptr where the picture
  // paints the object otherwise (the two logos).
  const char* szLabel;
  // UTF-8 characters that type the key on a keyboard or in a paste; empty
  // where none does. The printed signs count as well as the keyboard's.
  const char* szTyped;
};

// In the order of the world's screen map, which its searches walk.
inline constexpr Key kKeys[] = {
    {KEY_0, 125, 335, 200, 385, "0", "0"},
    {KEY_1, 125, 275, 200, 325, "1", "1"},
    {KEY_2, 225, 275, 300, 325, "2", "2"},
    {KEY_3, 325, 275, 400, 325, "3", "3"},
    {KEY_4, 125, 215, 200, 265, "4", "4"},
    {KEY_5, 225, 215, 300, 265, "5", "5"},
    {KEY_6, 325, 215, 400, 265, "6", "6"},
    {KEY_7, 125, 155, 200, 205, "7", "7"},
    {KEY_8, 225, 155, 300, 205, "8", "8"},
    {KEY_9, 325, 155, 400, 205, "9", "9"},
    {KEY_DOT, 225, 335, 300, 385, ".", ".,"},
    {KEY_EQUALS, 525, 335, 600, 385, "=", "="},
    {KEY_MULTIPLY, 425, 215, 500, 265, "\u00d7", "*xX\u00d7"},
    {KEY_DIVIDE, 425, 155, 500, 205, "\u00f7", "/\u00f7"},
    {KEY_SUBTRACT, 425, 275, 500, 325, "\u2212", "-\u2212"},
    {KEY_ADD, 425, 335, 500, 385, "+", "+"},
    {KEY_FACTORIAL, 325, 335, 400, 385, "n!", "!"},
    {KEY_CLEAR, 247, 95, 375, 142, "CLEAR", "cC"},
    {KEY_MAKER_STRIP, 22, 393, 617, 455, nullptr, ""},
    {KEY_LOGO, 25, 95, 175, 145, nullptr, ""},
};

inline constexpr int kNumKeys =
    static_cast<int>(sizeof(kKeys) / sizeof(kKeys[0]));

}  // namespace KeypadLayout
