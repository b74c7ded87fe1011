// The program's pictures: decodes the nine embedded PNGs once at start-up and
// keeps them for the whole run, for everyone else to draw.
//
// There is one server, the global isImageServer. Initialize stops at the first
// picture the kit refuses and records why in szLastError and nLastError; the
// entry function reads only the boolean result. The server deliberately never
// frees a picture, never decodes one again and never prints its message.
#pragma once

#include "SpriteKit.h"
#include "Sprites/EmbeddedPictures.h"

class ImageServer {
 public:
  constexpr ImageServer() = default;
  ~ImageServer() = default;
  ImageServer(const ImageServer&) = delete;
  ImageServer& operator=(const ImageServer&) = delete;

  // Decodes the embedded pictures in load order; false at the first failure,
  // with the pictures after it left unattempted.
  bool Initialize();

  // The message of the last load failure, empty when there was none; the
  // entry function passes it on to the user.
  const char* GetLastError() const { return szLastError; }

  // The stored pictures, unchecked: valid once Initialize returned true.
  wsp::Image* GetCalcBackgroundImage() const { return pCalcBackgroundImage; }
  wsp::Image* GetButtonStdHighlightImage() const {
    return pButtonStdHighlightImage;
  }
  wsp::Image* GetButtonWideHighlightImage() const {
    return pButtonWideHighlightImage;
  }
  wsp::Image* GetCalcFont32Image() const { return pCalcFont32Image; }
  wsp::Image* GetVantorSplashScreenImage() const {
    return pVantorSplashScreenImage;
  }
  wsp::Image* GetHandPointerImage() const { return pHandPointerImage; }
  // Kept by design and unused: nothing in the program draws the small font.
  wsp::Image* GetCourierNewFont16Image() const {
    return pCourierNewFont16Image;
  }
  wsp::Image* GetBlackSpeckImage() const { return pBlackSpeckImage; }
  wsp::Image* GetSmallBugImage() const { return pSmallBugImage; }

 protected:
  static constexpr int NUM_PICTURES = kNumEmbeddedPictures;

  // The same load over any table in the embedded table's order, so that
  // tests can hand it a bad picture; the public Initialize passes the
  // embedded table. A negative size counts as none.
  bool Initialize(const EmbeddedPicture (&table)[NUM_PICTURES]);

  // The fields in load order, so that picture i lands in slot i.
  wsp::Image** Slot(int nIndex);

  char szLastError[128] = {};
  int nLastError = 0;
  wsp::Image* pCalcBackgroundImage = nullptr;
  wsp::Image* pButtonStdHighlightImage = nullptr;
  wsp::Image* pButtonWideHighlightImage = nullptr;
  wsp::Image* pCalcFont32Image = nullptr;
  wsp::Image* pVantorSplashScreenImage = nullptr;
  wsp::Image* pHandPointerImage = nullptr;
  wsp::Image* pCourierNewFont16Image = nullptr;
  wsp::Image* pBlackSpeckImage = nullptr;
  wsp::Image* pSmallBugImage = nullptr;
};

extern ImageServer isImageServer;
