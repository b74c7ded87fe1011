// SmallBug: the wandering bug, 16 by 12, head towards the top.
//
// The PNG file's bytes, compiled in; the image server decodes them. Nothing
// else should read them, and nothing reads a file at run time.
#pragma once

extern const unsigned char SmallBug[];
extern const int SmallBug_size;  // bytes in SmallBug
