// The keypad picture's layout, written once: every rectangle of the keypad
// screen that the pointer can select, what the picture prints on it, and
// which typed characters stand for it on a desktop keyboard.
//
// The world's screen map, the picture tool that draws the keypad and the
// desktop shell's typed-key map are all built from this table, so moving a
// key means editing its row here and redrawing the picture. It is plain
// constexpr data with no dependencies, so that the picture tool can use it
// without the program. It deliberately says nothing of highlight styles or
// calculator inputs: those are the world's rules.
#pragma once

namespace KeypadLayout {

struct Key {
  // The CalcWorld::eSelectableObjectsType value of the object; a plain int
  // so that this table needs neither the world nor the console layer.
  int nObject;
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
    {1, 125, 335, 200, 385, "0", "0"},
    {2, 125, 275, 200, 325, "1", "1"},
    {3, 225, 275, 300, 325, "2", "2"},
    {4, 325, 275, 400, 325, "3", "3"},
    {5, 125, 215, 200, 265, "4", "4"},
    {6, 225, 215, 300, 265, "5", "5"},
    {7, 325, 215, 400, 265, "6", "6"},
    {8, 125, 155, 200, 205, "7", "7"},
    {9, 225, 155, 300, 205, "8", "8"},
    {10, 325, 155, 400, 205, "9", "9"},
    {11, 225, 335, 300, 385, ".", ".,"},
    {12, 525, 335, 600, 385, "=", "="},
    {13, 425, 215, 500, 265, "\u00d7", "*xX\u00d7"},
    {14, 425, 155, 500, 205, "\u00f7", "/\u00f7"},
    {15, 425, 275, 500, 325, "\u2212", "-\u2212"},
    {16, 425, 335, 500, 385, "+", "+"},
    {17, 325, 335, 400, 385, "n!", "!"},
    {18, 247, 95, 375, 142, "CLEAR", "cC"},
    {19, 22, 393, 617, 455, nullptr, ""},
    {20, 25, 95, 175, 145, nullptr, ""},
};

inline constexpr int kNumKeys =
    static_cast<int>(sizeof(kKeys) / sizeof(kKeys[0]));

// The objects the picture paints otherwise than the plain keys.
inline constexpr int kClear = 18;
inline constexpr int kMakerStrip = 19;
inline constexpr int kLogo = 20;

}  // namespace KeypadLayout
