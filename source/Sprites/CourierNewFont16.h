// CourierNewFont16: the small font's glyph sheet, 160 by 304: 16 by 16 cells of 10 by 19.
//
// The PNG file's bytes, compiled in; the image server decodes them. Nothing
// else should read them, and nothing reads a file at run time.
#pragma once

extern const unsigned char CourierNewFont16[];
extern const int CourierNewFont16_size;  // bytes in CourierNewFont16
