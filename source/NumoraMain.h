// The program's entry function, as the desktop shell calls it: numora and
// every other program run through the shell (the kit demo, the tests' idle
// program) defines it.
//
// The shell (the real main) reads the command line, picks the face of the
// platform layer and then hands over to the program, which never sees the
// command line itself. The function returns only if the program returns.
#pragma once

int NumoraMain();
