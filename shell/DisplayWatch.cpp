/*
 * Compares each frame's display text with the last one kept, storing it when different.
 */
#include "DisplayWatch.h"

#include "DisplayText.h"

namespace desktop {

bool DisplayWatch::Changed(const std::vector<platform::DrawRecord>& draws) {
  if (!DisplayText::Read(draws, read) || read == last) return false;
  last = read;
  return true;
}

}  // namespace desktop
