#include "KeypadDriver.h"

#include "HeadlessConsole.h"

namespace {
constexpr long kFramesPerKey = 10;
constexpr long kMovingFrames = 8;
}  // namespace

void KeypadDriver::Type(const std::vector<Point>& typed, long from) {
  keys = typed;
  start = from;
}

bool KeypadDriver::Typing(long frame) const {
  return frame >= start &&
         frame < start + static_cast<long>(keys.size()) * kFramesPerKey;
}

void KeypadDriver::Step(long frame) {
  if (!Typing(frame)) return;
  long key = (frame - start) / kFramesPerKey;
  long step = (frame - start) % kFramesPerKey;
  const Point& to = keys[static_cast<size_t>(key)];
  long t = step < kMovingFrames ? step + 1 : kMovingFrames;
  int x = static_cast<int>(last.x + (to.x - last.x) * t / kMovingFrames);
  int y = static_cast<int>(last.y + (to.y - last.y) * t / kMovingFrames);
  platform::headless::SetPointer(static_cast<f32>(x), static_cast<f32>(y));
  if (step == kFramesPerKey - 1) {
    platform::headless::TapRemote(WPAD_BUTTON_A);
    last = to;
  }
}

// The display text is what the keypad font draws: each glyph's sheet frame
// is its character code.
// Built in place, so that reading a frame allocates nothing once the text
// has had its longest length.
void KeypadDriver::Read(const std::vector<platform::DrawRecord>& draws) {
  display.clear();
  specks = 0;
  for (const platform::DrawRecord& draw : draws) {
    if (draw.image == "CalcFont32") display += static_cast<char>(draw.frame);
    if (draw.image == "BlackSpeck") ++specks;
  }
}
