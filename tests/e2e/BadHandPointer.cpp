// Stands in for the embedded hand picture in numora_badpicture: bytes that
// are no PNG, so that the program meets a picture that fails to decode.
//
// Linked as an object of its own, these definitions take the place of the
// embedded unit of the same names; the shipped numora never sees them.
#include "Sprites/HandPointer.h"

extern const unsigned char HandPointer[] = {'n', 'o', 't', ' ', 'a', ' ',
                                            'P', 'N', 'G', '!', '!', '!'};
extern const int HandPointer_size = sizeof(HandPointer);
