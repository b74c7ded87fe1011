// What the tests expect of each embedded picture, written here once and
// independently of the build's list: the name, the image server's accessor,
// the size and whether it covers the screen, in the server's load order.
//
// It deliberately holds no bytes; the tests take those from the embedded
// table and check that table's names and order against this one.
#pragma once

#include "ImageServer.h"

struct PictureFacts {
  const char* szName;
  wsp::Image* (ImageServer::*get)() const;
  u32 nWidth;
  u32 nHeight;
  bool bOpaque;
};

inline constexpr PictureFacts kPictureFacts[] = {
    {"CalcBackground", &ImageServer::GetCalcBackgroundImage, 640, 480, true},
    {"ButtonStdHighlight", &ImageServer::GetButtonStdHighlightImage, 80, 56,
     false},
    {"ButtonWideHighlight", &ImageServer::GetButtonWideHighlightImage, 140, 56,
     false},
    {"CalcFont32", &ImageServer::GetCalcFont32Image, 304, 592, false},
    {"VantorSplashScreen", &ImageServer::GetVantorSplashScreenImage, 640, 480,
     true},
    {"HandPointer", &ImageServer::GetHandPointerImage, 96, 96, false},
    {"CourierNewFont16", &ImageServer::GetCourierNewFont16Image, 160, 304,
     false},
    {"BlackSpeck", &ImageServer::GetBlackSpeckImage, 8, 8, false},
    {"SmallBug", &ImageServer::GetSmallBugImage, 16, 12, false},
};
