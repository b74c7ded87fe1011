// The program's entry function, as a front end's main calls it once it has
// chosen the face of the platform layer; numora defines it, and so does any
// other program run through the desktop shell (the kit demo, the tests'
// idle program).
//
// The program never sees a command line or anything else of the shell. The
// function returns only if the program returns.
#pragma once

int NumoraMain();
