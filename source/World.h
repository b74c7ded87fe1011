// The interaction world: what lies where on the keypad screen and what the
// user's pointing and pressing mean.
//
// So far this unit holds the screen map: which rectangle of the 640 by 480
// keypad picture belongs to which selectable object, where an object's
// highlight goes, which highlight style it takes, and which calculator input
// it stands for. The map is fixed at build time and needs no instance, so
// these operations are static and change nothing. The map deliberately knows
// nothing of controllers, drawing or the game states; the per-frame world
// that uses it is built on top of this class.
#pragma once

#include <cstdint>

#include "Calculator.h"

class CalcWorld {
 public:
  // Values 1 to 18 are the calculator input codes of the same keys. Fixed
  // 32-bit width so that any value handed in is a valid one to reject.
  enum eSelectableObjectsType : int32_t {
    OBJ_NONE = 0,
    OBJ_0 = 1,
    OBJ_1 = 2,
    OBJ_2 = 3,
    OBJ_3 = 4,
    OBJ_4 = 5,
    OBJ_5 = 6,
    OBJ_6 = 7,
    OBJ_7 = 8,
    OBJ_8 = 9,
    OBJ_9 = 10,
    OBJ_DOT = 11,
    OBJ_EQUALS = 12,
    OBJ_MULTIPLY = 13,
    OBJ_DIVIDE = 14,
    OBJ_SUBTRACT = 15,
    OBJ_ADD = 16,
    OBJ_FACTORIAL = 17,
    OBJ_CLEAR = 18,
    OBJ_VANTOR = 19,       // the maker's logo strip along the bottom
    OBJ_NUMORA_LOGO = 20,  // the program's logo at the top left
  };

  enum eObjectHighlightType : int32_t {
    HIGHLIGHT_NONE = 0,      // never highlighted
    HIGHLIGHT_STANDARD = 1,  // the key-sized ring
    HIGHLIGHT_WIDE = 2,      // the ring of the wide clear key
  };

  // One rectangle of the map; all four bounds are inclusive screen pixels.
  struct FocusObjectMappingType {
    int xMin;
    int yMin;
    int xMax;
    int yMax;
    eSelectableObjectsType eObject;
  };

  // On true, x and y hold the top-left corner of the object's rectangle;
  // on false (no rectangle) they are left as they were.
  static bool FindObjectLocation(eSelectableObjectsType eObject, int& x,
                                 int& y);
  static eObjectHighlightType GetObjectHighlightType(
      eSelectableObjectsType eObject);

 private:
  friend struct CalcWorldTestAccess;

  // The object under a screen point, OBJ_NONE over gaps and off the keypad.
  static eSelectableObjectsType FindFocusedObject(int x, int y);
  // INP_NONE for everything that is not a calculator key.
  static Calculator::eCalcInputType TranslateWorldToCalculator(
      eSelectableObjectsType eObject);

  static const FocusObjectMappingType FocusMapping[20];
};
