#include "SplashKeys.h"

namespace desktop {

// The splash is one full-screen picture; the keypad never draws it.
void SplashKeys::Shown(const std::vector<platform::DrawRecord>& draws) {
  onSplash = false;
  for (const platform::DrawRecord& draw : draws) {
    if (draw.image == "VantorSplashScreen") onSplash = true;
  }
  if (!onSplash) led = false;
}

void SplashKeys::Frame(platform::Face& face) {
  platform::TapPoint next;
  if (!onSplash || led || !face.State().PeekTypedTap(next)) return;
  face.State().QueueTypedTapFirst(next);
  led = true;
}

}  // namespace desktop
