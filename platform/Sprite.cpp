#include <cmath>
#include <string_view>

#include "Face.h"
#include "ImageData.h"
#include "SpriteKit.h"

namespace wsp {
namespace {

// A view of the picture's own name: every frame records its draws, and a
// copy of each name would allocate there.
std::string_view TraceName(const Image& image) {
  const char* name = image.GetAssetName();
  if (name[0] != '\0') return name;
  return image.Data()->SizeName();
}

bool CoversDrawingSpace(const SDL_FRect& target) {
  return target.x == 0.0f && target.y == 0.0f &&
         target.w == static_cast<f32>(platform::Face::kWidth) &&
         target.h == static_cast<f32>(platform::Face::kHeight);
}

// A zoomed frame's edges go to the nearest pixel edges each, so that it
// shrinks or grows in place: its centre stays within half a pixel of the
// frame's, and the insets of a shrunk ring are equal on opposite sides.
// (Cutting the position and the size to whole pixels each, as SDL does,
// put a ring at 0.8 five pixels in at the top and seven at the bottom.)
SDL_FRect WholePixelsAboutCentre(const SDL_FRect& target) {
  const f32 left = std::floor(target.x + 0.5f);
  const f32 top = std::floor(target.y + 0.5f);
  const f32 right = std::floor(target.x + target.w + 0.5f);
  const f32 bottom = std::floor(target.y + target.h + 0.5f);
  return {left, top, right - left, bottom - top};
}

}  // namespace

Sprite::Sprite()
    : image(nullptr),
      frame(0),
      frameCount(0),
      framesPerRow(0),
      zoom(1.0f),
      rotation(0.0f),
      transparency(255),
      positioning(REFPIXEL_POS_TOPLEFT) {}

Sprite::~Sprite() = default;

// A frame size of 0 or one larger than the picture takes the whole picture.
void Sprite::SetImage(Image* newImage, u32 frameWidth, u32 frameHeight) {
  image = newImage;
  frame = 0;
  positioning = REFPIXEL_POS_TOPLEFT;
  if (!image || !image->IsInitialized()) {
    width = height = 0;
    frameCount = framesPerRow = 0;
    return;
  }
  u32 pictureWidth = image->GetWidth();
  u32 pictureHeight = image->GetHeight();
  if (frameWidth == 0 || frameHeight == 0 || frameWidth > pictureWidth ||
      frameHeight > pictureHeight) {
    frameWidth = pictureWidth;
    frameHeight = pictureHeight;
  }
  width = frameWidth;
  height = frameHeight;
  framesPerRow = pictureWidth / frameWidth;
  frameCount = framesPerRow * (pictureHeight / frameHeight);
}

void Sprite::SetFrame(u32 newFrame) {
  if (newFrame < frameCount) frame = newFrame;
}

u32 Sprite::GetFrame() const { return frame; }
u32 Sprite::GetFrameCount() const { return frameCount; }

void Sprite::SetZoom(f32 newZoom) { zoom = newZoom; }
void Sprite::SetRotation(f32 degrees) { rotation = degrees; }
f32 Sprite::GetRotation() const { return rotation; }
void Sprite::SetTransparency(u8 alpha) { transparency = alpha; }

void Sprite::SetRefPixelPositioning(REFPIXEL_POSITIONING newPositioning) {
  positioning = newPositioning;
}

void Sprite::Draw(f32 offsetX, f32 offsetY) const {
  if (!image || !image->Data() || frameCount == 0) return;
  platform::Face& face = platform::CurrentFace();
  f32 px = x + offsetX;
  f32 py = y + offsetY;
  bool refPixel = positioning == REFPIXEL_POS_PIXEL;
  face.State().RecordDraw({TraceName(*image), frame, px, py, refPixel, zoom,
                           rotation, transparency});
  if (transparency == 0) {
    face.Draw({nullptr, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 0.0f, 0, false, false});
    return;
  }

  SDL_Rect part{static_cast<int>((frame % framesPerRow) * width),
                static_cast<int>((frame / framesPerRow) * height),
                static_cast<int>(width), static_cast<int>(height)};
  f32 centreX = refPixel ? px : px + width / 2.0f;
  f32 centreY = refPixel ? py : py + height / 2.0f;
  f32 drawnWidth = width * zoom;
  f32 drawnHeight = height * zoom;
  SDL_FRect target{centreX - drawnWidth / 2.0f, centreY - drawnHeight / 2.0f,
                   drawnWidth, drawnHeight};
  if (zoom != 1.0f) target = WholePixelsAboutCentre(target);

  // A turned picture leaves see-through corners, so only an upright opaque
  // one may be copied straight.
  const ImageData& data = *image->Data();
  bool straightCopy = data.Opaque() && transparency == 255 && rotation == 0.0f;
  face.Draw({&data, data.Serial(), part, target, rotation, transparency,
             straightCopy, straightCopy && CoversDrawingSpace(target)});
}

}  // namespace wsp
