// VantorSplashScreen: the maker's splash, 640 by 480, opaque.
//
// The PNG file's bytes, compiled in; the image server decodes them. Nothing
// else should read them, and nothing reads a file at run time.
#pragma once

extern const unsigned char VantorSplashScreen[];
extern const int VantorSplashScreen_size;  // bytes in VantorSplashScreen
