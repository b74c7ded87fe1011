// CalcBackground: the keypad, 640 by 480, opaque: the display strip, the keys at the
// rectangles of the world's object map, and the maker's strip.
//
// The PNG file's bytes, compiled in; the image server decodes them. Nothing
// else should read them, and nothing reads a file at run time.
#pragma once

extern const unsigned char CalcBackground[];
extern const int CalcBackground_size;  // bytes in CalcBackground
