// The program's entry function, as the desktop launcher calls it.
//
// The launcher (the real main) reads the command line, picks the face of the
// platform layer and then hands over to the program, which never sees the
// command line itself. The function returns only if the program returns.
#pragma once

int NumoraMain();
