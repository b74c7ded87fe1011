// A program that behaves like numora's failure screen: dark blue, then red,
// then idles in VIDEO_WaitVSync for ever.

#include <cstdlib>
#include <ctime>

#include "Console.h"
#include "NumoraMain.h"
#include "SpriteKit.h"

int NumoraMain() {
  RAND_Seed(static_cast<u32>(std::time(nullptr)));
  wsp::GameWindow window;
  window.InitVideo();
  window.SetBackground({0, 0, 128, 255});
  window.Flush();
  window.SetBackground({255, 0, 0, 255});
  window.Flush();
  for (;;) VIDEO_WaitVSync();
}
