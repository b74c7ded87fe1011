// The shell's choice of default face: none. Each front end's main chooses
// the face before the program runs and nothing of the layer is used before
// that, so reaching here is a fault of the shell.

#include <cstdlib>

#include "Diagnostics.h"
#include "Face.h"

void platform::ChooseDefaultFace() {
  platform::Diagnostics::Say("the console was used before a face was chosen");
  std::abort();
}
