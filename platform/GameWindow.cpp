/*
 * Forwards each window call to the current face, looked up anew every time. The width and height
 * read 0 until video is marked initialised, which InitVideo does before it calls the face's
 * OnInitVideo.
 */
#include "Face.h"
#include "SpriteKit.h"

namespace wsp {

using platform::CurrentFace;
using platform::Face;

GameWindow::GameWindow() = default;
GameWindow::~GameWindow() = default;

void GameWindow::InitVideo() {
  Face& face = CurrentFace();
  face.State().MarkVideoInitialised();
  face.OnInitVideo();
}

void GameWindow::SetBackground(GXColor bg) { CurrentFace().SetBackground(bg); }

void GameWindow::Flush() {
  Face& face = CurrentFace();
  face.FinishFrame();
  face.PassRetrace(true);
}

u32 GameWindow::GetWidth() {
  return CurrentFace().State().VideoInitialised() ? Face::kWidth : 0;
}

u32 GameWindow::GetHeight() {
  return CurrentFace().State().VideoInitialised() ? Face::kHeight : 0;
}

}  // namespace wsp
