#include "World.h"

#include <iterator>

namespace {

// TranslateWorldToCalculator passes key numbers straight through.
constexpr bool SameNumber(CalcWorld::eSelectableObjectsType eObject,
                          Calculator::eCalcInputType eInput) {
  return static_cast<int>(eObject) == static_cast<int>(eInput);
}
static_assert(SameNumber(CalcWorld::OBJ_0, Calculator::INP_0) &&
                  SameNumber(CalcWorld::OBJ_9, Calculator::INP_9) &&
                  SameNumber(CalcWorld::OBJ_DOT, Calculator::INP_DOT) &&
                  SameNumber(CalcWorld::OBJ_EQUALS, Calculator::INP_EQUALS) &&
                  SameNumber(CalcWorld::OBJ_MULTIPLY, Calculator::INP_MULTIPLY) &&
                  SameNumber(CalcWorld::OBJ_ADD, Calculator::INP_ADD) &&
                  SameNumber(CalcWorld::OBJ_CLEAR, Calculator::INP_CLEAR),
              "keys and calculator inputs must share their numbers");

}  // namespace

// The keys of the keypad picture: 76 by 51 pixels on a grid of 100 by 60,
// the wide clear key and the two logos. No two rectangles overlap.
const CalcWorld::FocusObjectMappingType CalcWorld::FocusMapping[20] = {
    {125, 335, 200, 385, OBJ_0},
    {125, 275, 200, 325, OBJ_1},
    {225, 275, 300, 325, OBJ_2},
    {325, 275, 400, 325, OBJ_3},
    {125, 215, 200, 265, OBJ_4},
    {225, 215, 300, 265, OBJ_5},
    {325, 215, 400, 265, OBJ_6},
    {125, 155, 200, 205, OBJ_7},
    {225, 155, 300, 205, OBJ_8},
    {325, 155, 400, 205, OBJ_9},
    {225, 335, 300, 385, OBJ_DOT},
    {525, 335, 600, 385, OBJ_EQUALS},
    {425, 215, 500, 265, OBJ_MULTIPLY},
    {425, 155, 500, 205, OBJ_DIVIDE},
    {425, 275, 500, 325, OBJ_SUBTRACT},
    {425, 335, 500, 385, OBJ_ADD},
    {325, 335, 400, 385, OBJ_FACTORIAL},
    {247, 95, 375, 142, OBJ_CLEAR},
    {22, 393, 617, 455, OBJ_VANTOR},
    {25, 95, 175, 145, OBJ_NUMORA_LOGO},
};

CalcWorld::eSelectableObjectsType CalcWorld::FindFocusedObject(int x, int y) {
  for (std::size_t i = 0; i < std::size(FocusMapping); ++i) {
    const FocusObjectMappingType& r = FocusMapping[i];
    if (r.xMin <= x && x <= r.xMax && r.yMin <= y && y <= r.yMax) {
      return r.eObject;
    }
  }
  return OBJ_NONE;
}

bool CalcWorld::FindObjectLocation(eSelectableObjectsType eObject, int& x,
                                   int& y) {
  for (std::size_t i = 0; i < std::size(FocusMapping); ++i) {
    if (FocusMapping[i].eObject == eObject) {
      x = FocusMapping[i].xMin;
      y = FocusMapping[i].yMin;
      return true;
    }
  }
  return false;
}

CalcWorld::eObjectHighlightType CalcWorld::GetObjectHighlightType(
    eSelectableObjectsType eObject) {
  if (eObject >= OBJ_0 && eObject <= OBJ_FACTORIAL) return HIGHLIGHT_STANDARD;
  if (eObject == OBJ_CLEAR) return HIGHLIGHT_WIDE;
  // The logos have rectangles but are never ringed.
  return HIGHLIGHT_NONE;
}

Calculator::eCalcInputType CalcWorld::TranslateWorldToCalculator(
    eSelectableObjectsType eObject) {
  // The keys share their numbers with the calculator's codes.
  if (eObject >= OBJ_0 && eObject <= OBJ_CLEAR) {
    return static_cast<Calculator::eCalcInputType>(eObject);
  }
  return Calculator::INP_NONE;
}
