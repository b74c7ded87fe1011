// HandPointer: the pointing hand, 96 by 96; the tip of the index finger is at row 42,
// column 48.
//
// The PNG file's bytes, compiled in; the image server decodes them. Nothing
// else should read them, and nothing reads a file at run time.
#pragma once

extern const unsigned char HandPointer[];
extern const int HandPointer_size;  // bytes in HandPointer
