// ButtonWideHighlight: the yellow ring around the wide Clear key, 140 by 56.
//
// The PNG file's bytes, compiled in; the image server decodes them. Nothing
// else should read them, and nothing reads a file at run time.
#pragma once

extern const unsigned char ButtonWideHighlight[];
extern const int ButtonWideHighlight_size;  // bytes in ButtonWideHighlight
