// CalcFont32: the keypad font's glyph sheet, 304 by 592: 16 by 16 cells of 19 by 37,
// the glyph of ISO 8859-1 code n in column n mod 16, row n div 16.
//
// The PNG file's bytes, compiled in; the image server decodes them. Nothing
// else should read them, and nothing reads a file at run time.
#pragma once

extern const unsigned char CalcFont32[];
extern const int CalcFont32_size;  // bytes in CalcFont32
