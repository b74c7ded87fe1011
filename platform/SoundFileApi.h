// The few libsndfile functions the WAV writer calls, as one table: where
// the sound file library is loaded on first use (SOUND_FILE_ON_FIRST_USE), the
// table is all that the program takes from the module that links it.
//
// It deliberately holds only what the writer uses; a new call there is a
// new entry here, and the module and the program must come from the same
// build (the table's size is checked).
#pragma once

#include <sndfile.h>

#include <cstddef>

namespace platform {

struct SoundFileApi {
  size_t size;  // sizeof(SoundFileApi) of the build that made the table
  SNDFILE* (*openFd)(int descriptor, int mode, SF_INFO* info, int closeFd);
  int (*command)(SNDFILE* file, int command, void* data, int dataSize);
  sf_count_t (*writeShortFrames)(SNDFILE* file, const short* frames,
                                 sf_count_t count);
  int (*close)(SNDFILE* file);
  const char* (*fileError)(SNDFILE* file);
  const char* (*errorText)(int error);
};

}  // namespace platform

// The table of the libsndfile this was linked with; the module's one entry,
// looked up by this name.
extern "C" const platform::SoundFileApi* SoundFileModuleApi();
