// ButtonStdHighlight: the yellow ring around a standard key, 80 by 56.
//
// The PNG file's bytes, compiled in; the image server decodes them. Nothing
// else should read them, and nothing reads a file at run time.
#pragma once

extern const unsigned char ButtonStdHighlight[];
extern const int ButtonStdHighlight_size;  // bytes in ButtonStdHighlight
