// Finds the sound file library's functions for the WAV writer, the one
// part of a run that writes a sound file: only a run with --audio-out loads
// the library and what it links (FLAC, Vorbis, Opus, MP3 and more).
//
// Where it is loaded on first use (SOUND_FILE_ON_FIRST_USE, Linux), it is
// reached through a small module that links it, at a place fixed by the
// build: beside the program as the install rules put it (a path relative
// to the program's own file, so that a prefix or an unpacked package works
// too), or, for a program of the build tree, the build tree's module. It
// never looks in the current folder or where the environment says. Elsewhere
// the library is linked into the program as usual and this only hands its
// table over. It deliberately does not unload the library: a run that
// wrote one file may write another.
#pragma once

#include <string>

#include "SoundFileApi.h"

namespace platform {

class SoundFileLibrary {
 public:
  // The table, loaded on the first call; null with the reason in error.
  static const SoundFileApi* Load(std::string& error);

  // Where the module is looked for, for a program whose file is program:
  // the installed place first, then the build tree's for a program under
  // the build tree. Empty where the library is linked.
  static std::string ModuleFor(const std::string& program);
};

}  // namespace platform
