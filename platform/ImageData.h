// A decoded picture as the kit keeps it: straight-alpha RGBA pixels, whether
// any of them is see-through, and the texels the kit draws from (in SDL
// textures too, made only for a draw that goes through SDL).
//
// A picture is decoded by PngDecoder, and its fully transparent texels take
// the colour of their visible neighbours (EdgeBleed). It deliberately keeps
// no file name, no palette and no second resolution.
//
// On SDL's software renderer a draw goes the cheap way where that gives the
// very pixels SDL's own scaled or unscaled copy would: an unscaled draw
// copies only the part of its frame that is not fully transparent, and a
// zoomed upright draw copies a picture the kit's own scaler made once for
// that size, in integers, with the results of SDL's x86 scaler on every
// processor; a turned draw of an unzoomed frame is turned by the kit
// (PictureTurner), filtered with clamped edges. Where the face gives the
// kit its canvas (Face::Canvas), those draws are blended or copied onto it
// by the kit itself (CanvasBlend), with SDL's rounding, instead of one SDL
// call each, and the face's renderer is not even asked for. It
// deliberately leaves every other renderer, every zoomed turned draw,
// every scaled draw that reaches past the canvas and every transparency
// it did not bake to SDL as it is.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "SpriteKit.h"

namespace platform {
class Face;
}

namespace wsp {

class ImageData {
 public:
  ~ImageData();
  ImageData(const ImageData&) = delete;
  ImageData& operator=(const ImageData&) = delete;

  static IMG_LOAD_ERROR Decode(const void* bytes, size_t size,
                               std::unique_ptr<ImageData>& out);

  u32 Width() const { return width; }
  u32 Height() const { return height; }
  bool Opaque() const { return opaque; }
  // Tells this picture from every other decoded in the process, also from
  // one decoded later at the same address.
  u64 Serial() const { return serial; }
  // Rows top to bottom, 4 bytes per pixel in R, G, B, A order: Width() x
  // Height() x 4 bytes.
  const u8* Pixels() const { return pixels; }
  // "WxH", what the trace calls draws of a picture that has no name.
  const std::string& SizeName() const { return sizeName; }

  // The layout of the textures, and of the canvases they are drawn on.
  static constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

  // Where a part of the picture lies in its textures.
  static SDL_Rect TextureRect(const SDL_Rect& inPicture);

  // False when a draw at this transparency goes through SDL and SDL
  // refused the texture it needs.
  bool CanDraw(platform::Face& face, u8 alpha) const;

  // Draws part (in picture pixels) into target at this transparency,
  // turned clockwise by rotation degrees about the target's centre, as
  // SDL_RenderCopyF / SDL_RenderCopyExF draw it: a straight copy, or
  // blended over what is there. Called by Sprite::Draw.
  void Draw(platform::Face& face, const SDL_Rect& part, const SDL_FRect& target,
            f32 rotation, u8 alpha, bool straightCopy) const;

  // With true, every later draw of this picture goes the plain way through
  // SDL's renderer; for tests that hold the cheap ways against it.
  void DrawPlainly(bool plain) const { plainOnly = plain; }

 private:
  // The texels of a picture at one transparency, in CanvasBlend's order
  // and without border columns, as the kit draws them; the SDL texture of
  // the same, made only when a draw goes through SDL.
  struct Faded {
    u8 alpha;
    std::vector<u32> texels;
    SDL_Texture* texture;
  };
  // A frame as the kit's scaler shrank or grew it for one drawn size.
  struct Scaled {
    u8 alpha;  // of the texels it was made of
    SDL_Rect part;
    int width;
    int height;
    std::vector<u32> texels;
    SDL_Texture* texture;
  };
  static constexpr size_t kMaxFaded = 4;
  static constexpr size_t kMaxScaled = 4;
  // Columns added left and right of the picture in its textures.
  static constexpr int kBorder = 1;

  ImageData(u32 width, u32 height, std::vector<u32> rgba);
  void UseFace(platform::Face& face) const;
  SDL_Renderer* RendererOf(platform::Face& face) const;
  const std::vector<u32>* Baked(u8 alpha) const;
  SDL_Texture* Texture(SDL_Renderer* renderer, u8 alpha,
                       bool* alphaBaked) const;
  SDL_Texture* UploadTexture(SDL_Renderer* renderer,
                             const std::vector<u32>& texels, int width,
                             int height) const;
  bool DrawOnCanvas(platform::Face& face, const SDL_Rect& part,
                    const SDL_FRect& target, u8 alpha, bool straightCopy) const;
  // Destroys the textures, or only forgets them where their face, and
  // with it their renderer, is gone.
  void LetGoOfTextures() const;
  void DropTextures() const;
  void ForgetTextures() const;
  bool ShortcutsApply(SDL_Renderer* renderer, const SDL_Rect& placed) const;
  bool DrawsOnCanvas(SDL_Renderer* renderer) const;
  bool DrawTurned(platform::Face& face, const SDL_Rect& part,
                  const SDL_FRect& target, f32 rotation, u8 alpha) const;
  SDL_Rect VisiblePart(const SDL_Rect& part) const;
  Scaled* ScaledFrame(u8 alpha, const SDL_Rect& part, int width,
                      int height) const;
  std::vector<u32> ScaledTexels(const std::vector<u32>& from,
                                const SDL_Rect& part, int width,
                                int height) const;

  u32 width;
  u32 height;
  u64 serial;
  bool opaque;
  // The decoded words, where they are not the full opacity texels already
  // (on a big-endian processor); pixels points at their bytes either way.
  std::vector<u32> rgbaWords;
  const u8* pixels;
  std::string sizeName;
  // At full opacity, made with the picture.
  mutable Faded full;
  mutable std::vector<Faded> faded;
  mutable std::vector<Scaled> scaled;
  // The face the textures were made for, by its Alive token.
  mutable std::weak_ptr<const int> textureFace;
  mutable SDL_Renderer* textureRenderer = nullptr;
  mutable bool softwareRenderer = false;
  mutable bool plainOnly = false;
  mutable SDL_Texture* turned = nullptr;  // the latest turned draw
  mutable int turnedSide = 0;
  mutable std::vector<u32> turnedTexels;  // the same, drawn by the kit
  // The visible part of each frame of the latest frame size asked for, by
  // frame number; w < 0 where it is not known yet.
  mutable int visibleFrameWidth = 0;
  mutable int visibleFrameHeight = 0;
  mutable std::vector<SDL_Rect> visibleParts;
};

}  // namespace wsp
