// One keypad frame composed from the pictures as the view layers them (the
// background, a ring on the 5 key, a right-aligned display text, the hand on
// the key), compared with its golden screenshot.

#include <gtest/gtest.h>

#include <cstring>

#include "GoldenImage.h"
#include "DecodedPictures.h"
#include "HeadlessConsole.h"
#include "ImageServer.h"
#include "KelScreenFont.h"
#include "Sprites/CalcFont32Metrics.h"

namespace {

TEST(KeypadFrame, MatchesGolden) {
  ASSERT_TRUE(platform::UseHeadlessFace(platform::HeadlessOptions{}));
  ASSERT_TRUE(DecodedPictures());
  wsp::GameWindow window;
  window.InitVideo();
  window.SetBackground(wsp::GXColor{0, 0, 96, 255});
  window.Flush();

  wsp::Sprite background;
  background.SetImage(isImageServer.GetCalcBackgroundImage());
  background.Draw();

  // The 5 key's corner is (225, 215); the ring sits 5 pixels up and left.
  wsp::Sprite ring;
  ring.SetImage(isImageServer.GetButtonStdHighlightImage());
  ring.SetPosition(220, 210);
  ring.Draw();

  KelScreenFont font;
  wsp::Image* sheet = isImageServer.GetCalcFont32Image();
  font.Initialize(sheet, static_cast<int>(sheet->GetWidth() / 16),
                  static_cast<int>(sheet->GetHeight() / 16), CalcFont32Metrics);
  const char* szText = "1234.5678";
  font.DisplayText(610 - 19 * static_cast<int>(std::strlen(szText)), 35, szText, 255);

  wsp::Sprite hand;
  hand.SetImage(isImageServer.GetHandPointerImage());
  hand.SetRefPixelPositioning(wsp::REFPIXEL_POS_PIXEL);
  hand.SetPosition(268, 246);
  hand.Draw();

  window.Flush();
  ExpectMatchesGolden("keypad_frame", platform::headless::ShownPixels());
}

}  // namespace
