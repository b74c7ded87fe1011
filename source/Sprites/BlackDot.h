// BlackSpeck: one speck of the spiral burst, 8 by 8, a soft dot in the middle.
//
// Its files are called BlackDot, the array keeps the picture's name. The
// PNG file's bytes, compiled in; the image server decodes them. Nothing
// else should read them, and nothing reads a file at run time.
#pragma once

extern const unsigned char BlackSpeck[];
extern const int BlackSpeck_size;  // bytes in BlackSpeck
