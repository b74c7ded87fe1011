// The program's entry: start-up, the failure screen and the frame loop.
//
// NumoraMain seeds the random generator, brings up video, decodes the
// pictures and then runs the calculator frame after frame for ever; the
// world ends the program from inside its update when HOME is held. It reads
// no command line and no configuration: whoever calls it has dealt with
// those already.

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "Console.h"
#include "NumoraMain.h"
#include "ImageServer.h"
#include "SpriteKit.h"
#include "View.h"
#include "World.h"

namespace {

const wsp::GXColor kStartUpColour = {0, 0, 128, 255};
const wsp::GXColor kFailureColour = {255, 0, 0, 255};
const wsp::GXColor kRunningColour = {255, 255, 255, 255};

constexpr float kTargetFramesPerSecond = 60;

// Shows the plain red screen and idles on the retrace for ever; the window
// keeps answering its close button while it waits.
[[noreturn]] void ShowFailureScreen(wsp::GameWindow& gwd) {
  // A desktop user would otherwise see only red and never learn why.
  fputs(isImageServer.GetLastError(), stderr);
  fflush(stderr);
  gwd.SetBackground(kFailureColour);
  gwd.Flush();
  for (;;) VIDEO_WaitVSync();
}

[[noreturn]] void RunFrameLoop(wsp::GameWindow& gwd, CalcView* pView,
                               CalcWorld* pWorld) {
  for (;;) {
    pView->fps.SetSpeedFactor();
    pWorld->UpdateMovement(pView->fps.fspeedfactor);
    pView->Render();
    pView->fps.MeasPreFlush();
    gwd.Flush();
    pView->fps.MeasPostFlush();
  }
}

}  // namespace

int NumoraMain() {
  RAND_Seed(static_cast<u32>(time(nullptr)));

  wsp::GameWindow gwd;
  gwd.InitVideo();
  gwd.SetBackground(kStartUpColour);
  gwd.Flush();

  if (!isImageServer.Initialize()) {
    ShowFailureScreen(gwd);
  }
  gwd.SetBackground(kRunningColour);

  // Neither is ever deleted: the program ends through exit() inside the
  // world's update, and both must live until then.
  CalcView* pView = new CalcView;
  CalcWorld* pWorld = new CalcWorld;
  pView->Initialize();
  pWorld->SetView(pView);
  pWorld->Initialize(static_cast<int>(wsp::GameWindow::GetWidth()),
                     static_cast<int>(wsp::GameWindow::GetHeight()));
  pView->SetWorld(pWorld);
  pView->fps.Init(kTargetFramesPerSecond);

  RunFrameLoop(gwd, pView, pWorld);
}
