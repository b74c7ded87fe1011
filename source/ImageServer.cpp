#include "ImageServer.h"

#include <cstdio>

// By folder: SmallBug.h is also the wandering bug's own header.
#include "Sprites/BlackDot.h"
#include "Sprites/ButtonStdHighlight.h"
#include "Sprites/ButtonWideHighlight.h"
#include "Sprites/CalcBackground.h"
#include "Sprites/CalcFont32.h"
#include "Sprites/CourierNewFont16.h"
#include "Sprites/HandPointer.h"
#include "Sprites/SmallBug.h"
#include "Sprites/VantorSplashScreen.h"

ImageServer isImageServer;

namespace {
size_t Bytes(int nSize) { return nSize > 0 ? static_cast<size_t>(nSize) : 0; }
}  // namespace

bool ImageServer::Initialize() {
  const PictureSource embedded[NUM_PICTURES] = {
      {"CalcBackground", CalcBackground, Bytes(CalcBackground_size)},
      {"ButtonStdHighlight", ButtonStdHighlight, Bytes(ButtonStdHighlight_size)},
      {"ButtonWideHighlight", ButtonWideHighlight, Bytes(ButtonWideHighlight_size)},
      {"CalcFont32", CalcFont32, Bytes(CalcFont32_size)},
      {"VantorSplashScreen", VantorSplashScreen, Bytes(VantorSplashScreen_size)},
      {"HandPointer", HandPointer, Bytes(HandPointer_size)},
      {"CourierNewFont16", CourierNewFont16, Bytes(CourierNewFont16_size)},
      {"BlackSpeck", BlackSpeck, Bytes(BlackSpeck_size)},
      {"SmallBug", SmallBug, Bytes(SmallBug_size)},
  };
  return Initialize(embedded);
}

// Each field is set before its picture is decoded, so that after a failure
// the failed picture's undecoded Image can still be inspected.
bool ImageServer::Initialize(const PictureSource (&table)[NUM_PICTURES]) {
  szLastError[0] = '\0';
  nLastError = 0;
  for (int i = 0; i < NUM_PICTURES; ++i) {
    wsp::Image* pImage = new wsp::Image();
    pImage->SetAssetName(table[i].szName);
    *Slot(i) = pImage;
    const int nResult =
        pImage->LoadImage(table[i].pBytes, wsp::IMG_LOAD_TYPE_BUFFER, table[i].nSize);
    if (nResult != wsp::IMG_LOAD_ERROR_NONE) {
      std::snprintf(szLastError, sizeof(szLastError), "\n\n Image Load Error %s = (%d)\n",
                    table[i].szName, nResult);
      nLastError = nResult;
      return false;
    }
  }
  return true;
}

wsp::Image** ImageServer::Slot(int nIndex) {
  wsp::Image* ImageServer::*const slots[NUM_PICTURES] = {
      &ImageServer::pCalcBackgroundImage,      &ImageServer::pButtonStdHighlightImage,
      &ImageServer::pButtonWideHighlightImage, &ImageServer::pCalcFont32Image,
      &ImageServer::pVantorSplashScreenImage,  &ImageServer::pHandPointerImage,
      &ImageServer::pCourierNewFont16Image,    &ImageServer::pBlackSpeckImage,
      &ImageServer::pSmallBugImage,
  };
  return &(this->*slots[nIndex]);
}
