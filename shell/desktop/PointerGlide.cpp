#include "PointerGlide.h"

#include <algorithm>
#include <cmath>

#include "Face.h"

namespace desktop {

void PointerGlide::Place(int px, int py) {
  // The middle of the pixel, so that pushes either way move alike.
  x = static_cast<float>(px) + 0.5f;
  y = static_cast<float>(py) + 0.5f;
}

bool PointerGlide::Step(float dx, float dy) {
  if (dx == 0.0f && dy == 0.0f) {
    framesPushed = 0;
    return false;
  }
  float ramp = std::min(1.0f, static_cast<float>(framesPushed) / kRampFrames);
  float speed = kMinSpeed + (kMaxSpeed - kMinSpeed) * ramp;
  ++framesPushed;
  // A diagonal push is no faster than a straight one.
  float length = std::max(1.0f, std::hypot(dx, dy));
  constexpr float kRight = platform::Face::kWidth - 0.5f;
  constexpr float kBottom = platform::Face::kHeight - 0.5f;
  x = std::clamp(x + dx / length * speed, 0.5f, kRight);
  y = std::clamp(y + dy / length * speed, 0.5f, kBottom);
  return true;
}

float PointerGlide::StickPush(int axis) {
  float push = std::clamp(static_cast<float>(axis) / 32767.0f, -1.0f, 1.0f);
  float beyond = std::fabs(push) - kDeadZone;
  if (beyond <= 0.0f) return 0.0f;
  float scaled = beyond / (1.0f - kDeadZone);
  return std::copysign(scaled * scaled, push);
}

}  // namespace desktop
