/*
 * Tries zlib, libpng, libsndfile and SDL on small inputs whose right results are known beforehand.
 * A check returns an empty string when it holds and otherwise the reason for the first failure it
 * met, so helpers pass such strings upward and callers test them with empty(). Where a mistake in
 * writing could be cancelled by the same mistake in reading, the stored bytes or pixels are
 * compared as well. depChecks at the end gives the runners the list by name.
 */
#include "DepChecks.h"

#include <SDL.h>
#include <png.h>
#include <sndfile.h>
#include <stdlib.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// SDL keeps just its latest error, so call this before any clean-up that might replace the
// message.
std::string sdlError(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
}

// The standard CRC-32 check value; a table built for the wrong byte order gives
// another.
std::string zlibCrcAndRoundTrip() {
  const char digits[] = "123456789";
  // The length 9 leaves out the string's closing zero, which would change the sum.
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(digits), 9);
  if (crc != 0xCBF43926UL)
    return "crc32(\"123456789\") is " + std::to_string(crc);

  std::vector<Bytef> plain(4096);
  // 7 and 13 share no factor, so the bytes run 0, 7, 1, 8, 2 and so on and repeat every 13.
  for (size_t i = 0; i < plain.size(); ++i)
    plain[i] = static_cast<Bytef>((i * 7) % 13);
  // compressBound gives the worst case, so lack of room cannot make compress2 fail. compress2 then
  // replaces packedSize with the length really used, and uncompress must get that length, not the
  // size of the buffer.
  uLongf packedSize = compressBound(plain.size());
  std::vector<Bytef> packed(packedSize);
  if (compress2(packed.data(), &packedSize, plain.data(), plain.size(), 9) !=
      Z_OK)
    return "compress2 failed";
  // The limit is 1024 of 4096 bytes, easily met by a 13-byte pattern; data merely stored would
  // exceed it.
  if (packedSize >= plain.size() / 4)
    return "compress2 barely compressed a repeating pattern";
  std::vector<Bytef> back(plain.size());
  uLongf backSize = back.size();
  if (uncompress(back.data(), &backSize, packed.data(), packedSize) != Z_OK)
    return "uncompress failed";
  if (backSize != plain.size() || back != plain)
    return "uncompress gave other bytes";
  return "";
}

// Encodes a 3 x 2 RGBA picture in memory and decodes it again.
std::string pngRoundTrip() {
  // Catches a build that takes its headers from one libpng and links another.
  if (std::strcmp(png_get_libpng_ver(nullptr), PNG_LIBPNG_VER_STRING) != 0)
    return std::string("library ") + png_get_libpng_ver(nullptr) +
           " but headers " + PNG_LIBPNG_VER_STRING;

  // The fourth pixel is half transparent with three different colour values. Had alpha been
  // multiplied in on the way, 18, 52, 86 would come back near 9, 26, 43.
  const std::array<png_byte, 3 * 2 * 4> pixels = {
      255, 0,  0,  255, 0, 255, 0, 255, 0,   0,   255, 255,  //
      18,  52, 86, 128, 0, 0,   0, 0,   255, 255, 255, 255,  //
  };
  png_image image{};
  // libpng's simplified interface refuses an image whose version is not set.
  image.version = PNG_IMAGE_VERSION;
  image.width = 3;
  image.height = 2;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no memory given, this call just reports the size needed; the second call writes into a
  // buffer of that size. The row stride of 0 means rows without padding.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0,
                                 nullptr))
    return std::string("sizing the PNG: ") + image.message;
  std::vector<png_byte> file(size);
  if (!png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(),
                                 0, nullptr))
    return std::string("writing the PNG: ") + image.message;
  // The length is tested first so that the signature comparison has its 8 bytes to read.
  if (size < 8 || png_sig_cmp(file.data(), 0, 8) != 0)
    return "the written bytes are no PNG";

  png_image decoded{};
  decoded.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&decoded, file.data(), size))
    return std::string("reading the PNG: ") + decoded.message;
  // Must follow the begin call, which fills in the file's own format; setting it here asks for the
  // pixels as RGBA, four bytes each as back expects.
  decoded.format = PNG_FORMAT_RGBA;
  if (decoded.width != 3 || decoded.height != 2) return "decoded size differs";
  std::array<png_byte, 3 * 2 * 4> back{};
  if (!png_image_finish_read(&decoded, nullptr, back.data(), 0, nullptr))
    return std::string("decoding the PNG: ") + decoded.message;
  if (back != pixels) return "decoded pixels differ";
  return "";
}

// Stereo 16-bit frames whose bytes differ within each word, so a swapped
// word shows, and which reach both ends of the range.
constexpr std::array<short, 8> kSoundSamples = {
    0x1234, -0x5678, 32767, -32768, 1, -1, 0x0102, -0x0102};

// The samples as every RIFF-family file stores them: little-endian words.
constexpr std::array<unsigned char, 16> kSoundData = {
    0x34, 0x12, 0x88, 0xa9, 0xff, 0x7f, 0x00, 0x80,
    0x01, 0x00, 0xff, 0xff, 0x02, 0x01, 0xfe, 0xfe,
};

// One file type to try. The format is the container alone; writeSound and readSoundBack add the
// 16-bit PCM part.
struct SoundContainer {
  const char* name;
  int format;
  std::vector<unsigned char> header;  // everything before the sample bytes, for
                                      // 48 kHz stereo and 4 frames
};

// The headers this libsndfile writes on a little-endian machine; a big-endian
// build must write the very same bytes.
const std::vector<SoundContainer>& soundContainers() {
  // The sizes inside count the samples too. In WAV, 4 for the WAVE mark, 24 for fmt, 8 for the
  // data heading and 16 sample bytes make 52. In RF64, 4 + 36 for ds64 + 48 for fmt + 24 for data
  // make 112. Changing kSoundSamples therefore means changing these headers and kSoundData as
  // well.
  static const std::vector<SoundContainer> containers = {
      {"WAV",
       SF_FORMAT_WAV,
       {
           'R', 'I', 'F', 'F', 0x34, 0x00, 0x00, 0x00, 'W', 'A', 'V',
           'E',                                         // RIFF, 52 bytes follow
           'f', 'm', 't', ' ', 0x10, 0x00, 0x00, 0x00,  // fmt, 16 bytes
           0x01, 0x00, 0x02, 0x00,                      // PCM, 2 channels
           0x80, 0xbb, 0x00, 0x00, 0x00, 0xee, 0x02, 0x00,  // 48000 Hz, 192000
                                                            // bytes/s
           0x04, 0x00, 0x10, 0x00,  // 4-byte frames, 16 bits
           'd', 'a', 't', 'a', 0x10, 0x00, 0x00, 0x00,  // data, 16 bytes
       }},
      {"RF64",
       SF_FORMAT_RF64,
       {
           'R', 'F', '6', '4', 0xff, 0xff, 0xff, 0xff, 'W', 'A', 'V',
           'E',                                             // sizes are in ds64
           'd', 's', '6', '4', 0x1c, 0x00, 0x00, 0x00,      // ds64, 28 bytes
           0x70, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // RF64 size 112, 64
                                                            // bits
           0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // data size 16, 64
                                                            // bits
           0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 4 frames, 64 bits
           0x00, 0x00, 0x00, 0x00,                          // no table
           'f', 'm', 't', ' ', 0x28, 0x00, 0x00, 0x00,      // fmt, 40 bytes
           0xfe, 0xff, 0x02, 0x00,  // extensible, 2 channels
           0x80, 0xbb, 0x00, 0x00, 0x00, 0xee, 0x02, 0x00,  // 48000 Hz, 192000
                                                            // bytes/s
           0x04, 0x00, 0x10, 0x00, 0x16, 0x00, 0x10, 0x00,  // 16 bits, 22 more,
                                                            // 16 valid
           0x03, 0x00, 0x00, 0x00,  // front left and right
           0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,  // the PCM
                                                            // sub-format GUID
           0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71,  //
           'd', 'a', 't', 'a', 0xff, 0xff, 0xff, 0xff,      // data, size in
                                                            // ds64
       }},
  };
  return containers;
}

// A named file, as the headless face writes one; it is removed only at the end
// because this emscripten's file system cannot fstat a file already unlinked,
// which sf_open_fd does.
struct TempFile {
  // mkstemp replaces the X's inside path, so the destructor unlinks the name that was really made.
  TempFile() { fd = mkstemp(path); }
  ~TempFile() {
    if (fd < 0) return;
    close(fd);
    unlink(path);
  }
  int descriptor() const { return fd; }
  // A writable array, because mkstemp edits it in place.
  char path[32] = "/tmp/depcheck-XXXXXX";
  int fd;
};

// A null sound asks libsndfile for the error of a failed open, when there is no handle yet.
std::string sndfileError(const char* what, SNDFILE* sound) {
  return std::string(what) + ": " + sf_strerror(sound);
}

// Writes the samples as the headless face does (a descriptor it keeps) and
// returns the reason when that fails.
std::string writeSound(int descriptor, int format) {
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = 2;
  info.format = format | SF_FORMAT_PCM_16;
  // SF_FALSE keeps the descriptor open after sf_close, which the two reading steps that follow
  // depend on.
  SNDFILE* sound = sf_open_fd(descriptor, SFM_WRITE, &info, SF_FALSE);
  if (!sound) return sndfileError("sf_open_fd(WRITE)", nullptr);
  // Eight samples in two channels are four frames.
  const sf_count_t frames = kSoundSamples.size() / 2;
  std::string why;
  if (sf_writef_short(sound, kSoundSamples.data(), frames) != frames)
    why = sndfileError("sf_writef_short", sound);
  // Closes after a failed write too, and an earlier reason wins over one from closing. The file is
  // ready to be compared only after this, as closing completes the header.
  const int closed = sf_close(sound);
  // The handle is gone by now, so the text comes from the returned code.
  if (why.empty() && closed != 0)
    why = std::string("sf_close: ") + sf_error_number(closed);
  return why;
}

std::string readBytes(int descriptor, std::vector<unsigned char>& bytes) {
  // Writing left the descriptor's position somewhere in the file, and reading has to start at byte
  // 0.
  if (lseek(descriptor, 0, SEEK_SET) != 0)
    return "cannot seek the temporary file";
  unsigned char buffer[512];
  ssize_t got = 0;
  // read may deliver less than a full buffer; 0 ends the loop at the end of the file and a
  // negative value reports an error.
  while ((got = read(descriptor, buffer, sizeof buffer)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + got);
  return got < 0 ? "cannot read the temporary file" : "";
}

std::string firstDifference(const std::vector<unsigned char>& got,
                            const std::vector<unsigned char>& want) {
  // Comparing sizes first keeps the loop below inside both vectors.
  if (got.size() != want.size())
    return std::to_string(got.size()) + " bytes instead of " +
           std::to_string(want.size());
  for (size_t i = 0; i < want.size(); ++i)
    if (got[i] != want[i])
      return "byte " + std::to_string(i) + " is " + std::to_string(got[i]) +
             " instead of " + std::to_string(want[i]);
  return "";
}

std::string readSoundBack(int descriptor, int format) {
  // readBytes left the position at the end of the file.
  if (lseek(descriptor, 0, SEEK_SET) != 0)
    return "cannot seek the temporary file";
  // The zeroed format tells libsndfile to find out the type from the file itself.
  SF_INFO info{};
  SNDFILE* sound = sf_open_fd(descriptor, SFM_READ, &info, SF_FALSE);
  if (!sound) return sndfileError("sf_open_fd(READ)", nullptr);
  std::string why;
  const sf_count_t frames = kSoundSamples.size() / 2;
  // Room for one frame more than was written, so that the read below can ask for five and must get
  // exactly four.
  std::array<short, kSoundSamples.size() + 2> back{};
  // Comes before the read for a reason: back holds five frames of two channels, and a file
  // claiming more channels would write past its end.
  if (info.format != (format | SF_FORMAT_PCM_16) || info.channels != 2 ||
      info.samplerate != 48000 || info.frames != frames) {
    why = "read back as format " + std::to_string(info.format) + ", " +
          std::to_string(info.channels) + " channels, " +
          std::to_string(info.samplerate) + " Hz, " +
          std::to_string(info.frames) + " frames";
  } else if (sf_readf_short(sound, back.data(), frames + 1) != frames) {
    why = "sf_readf_short did not give exactly " + std::to_string(frames) +
          " frames";
  } else {
    for (size_t i = 0; i < kSoundSamples.size() && why.empty(); ++i)
      if (back[i] != kSoundSamples[i])
        why = "sample " + std::to_string(i) + " reads " +
              std::to_string(back[i]) + " instead of " +
              std::to_string(kSoundSamples[i]);
  }
  sf_close(sound);
  return why;
}

// Writes four stereo frames in each container the headless face uses, compares
// the file with the bytes a little-endian machine writes, and reads the sample
// words back as integers.
std::string sndfileRoundTrip() {
  for (const SoundContainer& container : soundContainers()) {
    // Each container gets a new file, so no bytes of a longer one can remain behind a shorter one.
    TempFile file;
    if (file.descriptor() < 0) return "no temporary file";
    const std::string prefix = std::string(container.name) + ": ";
    std::string why = writeSound(file.descriptor(), container.format);
    if (!why.empty()) return prefix + why;
    std::vector<unsigned char> bytes;
    why = readBytes(file.descriptor(), bytes);
    if (!why.empty()) return prefix + why;
    std::vector<unsigned char> want = container.header;
    want.insert(want.end(), kSoundData.begin(), kSoundData.end());
    // A library that swapped bytes both when writing and when reading would pass the read-back, so
    // the raw bytes are compared first.
    why = firstDifference(bytes, want);
    if (!why.empty()) return prefix + "the file differs: " + why;
    why = readSoundBack(file.descriptor(), container.format);
    if (!why.empty()) return prefix + why;
  }
  return "";
}

// Pairs starting the video subsystem with stopping it, and stops it only if the start succeeded.
struct SdlVideo {
  SdlVideo() { ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
  ~SdlVideo() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool ok;
};

// Clears a surface through the software renderer, fills a rectangle and reads
// pixels back both through the renderer and from the surface's own memory.
std::string sdlSoftwareRenderer() {
  // SDL reads the hint while starting the video subsystem, so it has to be set before.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  // Declared before the surface and the renderer, so it is destroyed after them; the renderer goes
  // first, then the surface it draws on.
  SdlVideo video;
  if (!video.ok) return sdlError("SDL_InitSubSystem(VIDEO)");
  // An environment variable can take precedence over the hint, so the driver really in use is
  // checked.
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "dummy") != 0)
    return std::string("video driver is ") + SDL_GetCurrentVideoDriver();

  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888),
      SDL_FreeSurface);
  if (!surface) return sdlError("SDL_CreateRGBSurfaceWithFormat");
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
      SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
  if (!renderer) return sdlError("SDL_CreateSoftwareRenderer");

  SDL_SetRenderDrawColor(renderer.get(), 0x12, 0x34, 0x56, 0xFF);
  SDL_RenderClear(renderer.get());
  SDL_SetRenderDrawColor(renderer.get(), 0xFF, 0x80, 0x00, 0xFF);
  // Covers x 4 to 6 and y 2 to 4: pixel (5, 3) is its centre, while (0, 7) lies in the cleared
  // part.
  const SDL_Rect box{4, 2, 3, 3};
  SDL_RenderFillRect(renderer.get(), &box);
  // SDL may queue drawing commands; this carries them out before the pixels are examined.
  SDL_RenderPresent(renderer.get());

  Uint32 inside = 0, outside = 0;
  const SDL_Rect insidePixel{5, 3, 1, 1}, outsidePixel{0, 7, 1, 1};
  if (SDL_RenderReadPixels(renderer.get(), &insidePixel,
                           SDL_PIXELFORMAT_ARGB8888, &inside, 4) != 0 ||
      SDL_RenderReadPixels(renderer.get(), &outsidePixel,
                           SDL_PIXELFORMAT_ARGB8888, &outside, 4) != 0)
    return sdlError("SDL_RenderReadPixels");
  // ARGB8888 is a packed 32-bit number, so alpha FF and colour FF, 80, 00 read as 0xFFFF8000 on
  // either byte order.
  if (inside != 0xFFFF8000u)
    return "the filled pixel reads " + std::to_string(inside);
  if (outside != 0xFF123456u)
    return "the cleared pixel reads " + std::to_string(outside);

  // Steps by pitch, the length of a row in bytes, which may include padding. Pixel 5 then starts
  // 20 bytes into row 3.
  const auto* row =
      static_cast<const Uint8*>(surface->pixels) + 3 * surface->pitch;
  Uint32 stored = 0;
  std::memcpy(&stored, row + 5 * 4, 4);
  if (stored != 0xFFFF8000u)
    return "the surface holds " + std::to_string(stored);
  return "";
}

#ifndef __EMSCRIPTEN__
// Opens the dummy audio driver and waits for its thread to ask for samples.
std::string sdlDummyAudio() {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return sdlError("SDL_InitSubSystem(AUDIO)");
  // Atomic because the callback counts on SDL's audio thread while this thread polls.
  SDL_atomic_t calls;
  SDL_AtomicSet(&calls, 0);
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 512;
  want.userdata = &calls;
  // SDL takes a plain function pointer, so the lambda captures nothing and reaches the counter
  // through userdata.
  want.callback = [](void* userdata, Uint8* stream, int length) {
    std::memset(stream, 0, static_cast<size_t>(length));
    SDL_AtomicAdd(static_cast<SDL_atomic_t*>(userdata), 1);
  };
  SDL_AudioSpec got{};
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  std::string why;
  if (device == 0) {
    why = sdlError("SDL_OpenAudioDevice");
  } else {
    // A device opens paused and asks for no samples until this call.
    SDL_PauseAudioDevice(device, 0);
    // Waits for two calls, to see that the thread keeps asking. 512 frames at 48000 Hz last about
    // 11 ms, so 2 s leaves ample time on a busy machine.
    for (int waited = 0; waited < 2000 && SDL_AtomicGet(&calls) < 2;
         waited += 10)
      SDL_Delay(10);
    if (SDL_AtomicGet(&calls) < 2)
      why = "the audio callback was not called within 2 s";
    // Has to happen before calls goes out of scope, since the callback still writes to it until
    // the device is closed.
    SDL_CloseAudioDevice(device);
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return why;
}
#endif

}  // namespace

const std::vector<DepCheck>& depChecks() {
  // Built once, on the first call, so the returned reference stays valid. The names also become
  // GoogleTest case names, so they must be unique and use just letters, digits and underscores.
  static const std::vector<DepCheck> checks = {
      {"ZlibCrcAndRoundTrip", zlibCrcAndRoundTrip},
      {"PngRoundTrip", pngRoundTrip},
      {"SndfileRoundTrip", sndfileRoundTrip},
      {"SdlSoftwareRenderer", sdlSoftwareRenderer},
#ifndef __EMSCRIPTEN__
      {"SdlDummyAudio", sdlDummyAudio},
#endif
  };
  return checks;
}
