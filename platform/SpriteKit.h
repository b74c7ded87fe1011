// The 2D sprite kit: a game window with a 640 by 480 drawing space, decoded
// pictures, and sprites that draw frames of a picture positioned, zoomed,
// rotated and faded.
//
// Drawing goes through SDL's renderer, or, on a canvas its face lets the kit
// write, through the kit's own blend with the very same pixels; the program
// above never sees SDL. The kit deliberately has no layers manager, no
// collision tests, no tiling and no file loading: pictures come from PNG bytes
// in memory.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Console.h"

namespace wsp {

struct GXColor {
  u8 r;
  u8 g;
  u8 b;
  u8 a;
};

enum IMG_LOAD_TYPE {
  IMG_LOAD_TYPE_PATH = 0,  // not supported: nothing is read from storage
  IMG_LOAD_TYPE_BUFFER = 1,
};

enum IMG_LOAD_ERROR {
  IMG_LOAD_ERROR_NONE = 0,
  IMG_LOAD_ERROR_NOT_FOUND = 1,     // no buffer
  IMG_LOAD_ERROR_INV_PNG = 2,       // no PNG signature, or bit depth not 8
  IMG_LOAD_ERROR_PNG_FAIL = 3,      // decoder or memory failure, bad data
  IMG_LOAD_ERROR_WRONG_SIZE = 4,    // width or height not a multiple of 4
  IMG_LOAD_ERROR_ALREADY_INIT = 5,  // this Image holds a picture already
};

// PNG bytes in memory, as LoadImage takes them.
struct ImageBytes {
  const void* buffer;
  size_t size;
};

enum REFPIXEL_POSITIONING {
  REFPIXEL_POS_TOPLEFT = 0,  // the position is the frame's top-left corner
  REFPIXEL_POS_PIXEL = 1,    // the position is where the frame centre lands
};

// The screen. The entry function owns one; everything drawn between two
// Flush calls makes one frame.
class GameWindow {
 public:
  GameWindow();
  ~GameWindow();

  // Called once by the entry function at start-up. The screen stays black
  // until the first Flush.
  void InitVideo();

  // Colour of what a frame leaves undrawn, from the next Flush on. Set by
  // the entry function: dark blue while the pictures decode, then white for
  // the frame loop, or red for the failure screen.
  void SetBackground(GXColor bg);

  // Shows what was drawn since the previous Flush over the background,
  // starts an empty frame and returns after the next vertical retrace, which
  // alone paces a loop that flushes once a frame: never more than 60 a
  // second. The first Flush also switches the video output on.
  void Flush();

  // 640 by 480 once InitVideo has run; 0 before.
  static u32 GetWidth();
  static u32 GetHeight();
};

class ImageData;  // the decoded picture, private to the kit

// One decoded picture. Owned by whoever created it; sprites only point at it.
class Image {
 public:
  Image();
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // Decodes an 8-bit RGBA or RGB PNG of `size` bytes at `buffer` into this
  // picture, once; a second load is refused. The size bounds every read, so
  // truncated or corrupt data is refused (IMG_LOAD_ERROR_PNG_FAIL) instead of
  // read past its end.
  IMG_LOAD_ERROR LoadImage(const void* buffer, IMG_LOAD_TYPE loadType,
                           size_t size);

  // Starts decoding these pictures at once, on other threads where there
  // are any, for LoadImage calls with the same bytes that follow, in any
  // order. Each of those answers exactly as it would have without this;
  // what no LoadImage takes is freed at the next call or at exit.
  static void DecodeAhead(const ImageBytes* pictures, size_t count);

  // The picture's size in pixels; 0 before a successful LoadImage.
  u32 GetWidth() const;
  u32 GetHeight() const;
  bool IsInitialized() const;

  // The name draws of this picture carry in the headless trace, set before
  // decoding. Pictures without one are named by their
  // size ("16x12").
  void SetAssetName(const char* name);
  const char* GetAssetName() const;

  // The last picture LoadImage refused in this process: its asset name and
  // the result; IMG_LOAD_ERROR_NONE while none was refused, so that a
  // failure can be explained in words.
  static IMG_LOAD_ERROR LastRefusal(std::string& name);

  // The kit's own view of the pixels, for the kit's drawing and for tests;
  // null before a successful LoadImage.
  const ImageData* Data() const;

 private:
  std::unique_ptr<ImageData> data;
  std::string assetName;
};

// Something with a position on the screen.
class Layer {
 public:
  Layer();
  virtual ~Layer();

  // Used by the next Draw; fractions place the draw between pixels.
  void SetPosition(f32 x, f32 y);
  f32 GetX() const;
  f32 GetY() const;

  // Size of one frame in pixels; 0 with no picture.
  u32 GetWidth() const;
  u32 GetHeight() const;

 protected:
  u32 width;
  u32 height;
  f32 x;
  f32 y;
};

// Draws frames of a picture. A new sprite has no picture (Draw does
// nothing), zoom 1, rotation 0, transparency 255, position 0, 0 and
// top-left positioning. Held by value in the program's objects.
class Sprite : public Layer {
 public:
  Sprite();
  ~Sprite() override;

  // Frames of frameWidth x frameHeight, numbered row by row from the top
  // left; 0, 0 takes the whole picture as one frame. Selects frame 0 and
  // resets positioning to REFPIXEL_POS_TOPLEFT. The picture is not owned.
  void SetImage(Image* image, u32 frameWidth = 0, u32 frameHeight = 0);

  // A frame number past the last frame is ignored.
  void SetFrame(u32 frame);
  u32 GetFrame() const;
  u32 GetFrameCount() const;

  // Scale about the frame centre: the frame shrinks or grows in place.
  void SetZoom(f32 zoom);

  // Degrees, clockwise on the screen, about the reference pixel (the frame
  // centre).
  void SetRotation(f32 degrees);
  f32 GetRotation() const;

  // Multiplies the picture's alpha; 0 draws nothing, 255 leaves it as is.
  void SetTransparency(u8 alpha);

  // With REFPIXEL_POS_PIXEL the position is the frame's centre, with
  // REFPIXEL_POS_TOPLEFT (the default) its top-left corner.
  void SetRefPixelPositioning(REFPIXEL_POSITIONING positioning);

  // Draws the current frame at once, blended over earlier draws of this
  // frame, at the position plus the offsets; shown at the next Flush.
  void Draw(f32 offsetX = 0, f32 offsetY = 0) const;

 private:
  Image* image;
  u32 frame;
  u32 frameCount;
  u32 framesPerRow;
  f32 zoom;
  f32 rotation;
  u8 transparency;
  REFPIXEL_POSITIONING positioning;
};

}  // namespace wsp
