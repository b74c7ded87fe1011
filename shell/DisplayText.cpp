/*
 * Rebuilds the displayed string by appending the frame number of each CalcFont32 draw as one
 * character, in draw order.
 */
#include "DisplayText.h"

namespace desktop {

bool DisplayText::Read(const std::vector<platform::DrawRecord>& draws,
                       std::string& text) {
  text.clear();
  bool drawsText = false;
  for (const platform::DrawRecord& draw : draws) {
    if (draw.image != "CalcFont32") continue;
    drawsText = true;
    text += static_cast<char>(draw.frame);
  }
  return drawsText;
}

}  // namespace desktop
