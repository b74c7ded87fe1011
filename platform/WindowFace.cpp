#include <cstdio>

#include "Face.h"

namespace platform {

bool UseWindowFace() {
  std::fprintf(stderr, "numora: the window is not available yet\n");
  return false;
}

}  // namespace platform
