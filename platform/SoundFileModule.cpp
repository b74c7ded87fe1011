// The only file that calls libsndfile itself: built into the sound file
// module where the library is loaded on first use, into the program where
// it is linked as usual.

#include "SoundFileApi.h"

extern "C" __attribute__((visibility("default"))) const platform::SoundFileApi*
SoundFileModuleApi() {
  static const platform::SoundFileApi api = {
      sizeof(platform::SoundFileApi),
      sf_open_fd,
      sf_command,
      sf_writef_short,
      sf_close,
      sf_strerror,
      sf_error_number,
  };
  return &api;
}
