// The layer's default face choice for programs that choose none themselves
// (unit tests, benchmarks): the headless face with default options, which
// draws, scans and plays without a display or a sound card.

#include "Face.h"
#include "HeadlessConsole.h"

namespace platform {

void ChooseDefaultFace() { UseHeadlessFace(HeadlessOptions{}); }

}  // namespace platform
