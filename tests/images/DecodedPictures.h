// The global image server, decoded once per test program however many tests
// ask for it: the server frees nothing, so a second Initialize would only
// leak the first set of pictures.
//
// It deliberately checks nothing about the pictures; the image server's own
// tests do that.
#pragma once

#include "ImageServer.h"

inline bool DecodedPictures() {
  static const bool bReady = isImageServer.Initialize();
  return bReady;
}
