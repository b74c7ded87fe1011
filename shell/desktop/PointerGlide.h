// How a game controller moves the hand: a stick or d-pad deflection, frame
// by frame, becomes a position on the 640 x 480 drawing space.
//
// The speed grows the longer the hand is pushed, from one pixel a frame
// (so a short push lands on any pixel) to kMaxSpeed (so the hand crosses
// the screen well under a second), and with the stick's deflection squared
// (so a light push stays slow). A stick at rest inside its dead zone does
// not move the hand. It deliberately knows nothing of SDL's devices: the
// Controller reads them and hands in the deflection.
#pragma once

namespace desktop {

class PointerGlide {
 public:
  // Pixels a frame at the start of a push, and at full speed.
  static constexpr float kMinSpeed = 1.0f;
  static constexpr float kMaxSpeed = 24.0f;
  // Frames of pushing from the one to the other.
  static constexpr int kRampFrames = 20;
  // Stick deflections (-1 to 1) below this count as rest.
  static constexpr float kDeadZone = 0.25f;

  // Starts from a pixel (where the hand is when a push begins).
  void Place(int x, int y);

  // One frame's push: dx, dy from -1 to 1 each. False when it does not move
  // the hand (no push); the hand's pixel is then unchanged.
  bool Step(float dx, float dy);

  int X() const { return static_cast<int>(x); }
  int Y() const { return static_cast<int>(y); }
  bool Pushed() const { return framesPushed > 0; }

  // A stick axis from SDL's -32768 to 32767 to a push of -1 to 1, with the
  // dead zone taken out and the rest squared.
  static float StickPush(int axis);

 private:
  float x = 320.0f;
  float y = 240.0f;
  int framesPushed = 0;
};

}  // namespace desktop
