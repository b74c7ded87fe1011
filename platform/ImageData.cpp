#include "ImageData.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "BilinearTap.h"
#include "CanvasBlend.h"
#include "EdgeBleed.h"
#include "Face.h"
#include "PictureTurner.h"
#include "PngDecoder.h"

namespace wsp {
namespace {

// A 32-bit counter: 64-bit atomics need libatomic on 32-bit PowerPC, and
// four billion decoded pictures are far beyond any run (the program
// decodes nine).
u64 NextSerial() {
  static std::atomic<u32> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// CanvasBlend's order (ABGR words) is the decoded bytes' own where the
// processor puts a word's low byte first.
constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// The pixels in CanvasBlend's order, their alpha multiplied by alpha / 255,
// rounded.
std::vector<u32> CanvasTexels(const u8* pixels, size_t count, u8 alpha) {
  std::vector<u32> texels(count);
  const u8* p = pixels;
  for (u32& texel : texels) {
    const u32 a = alpha == 255 ? p[3] : (p[3] * alpha + 127) / 255;
    texel = p[0] | p[1] << 8 | p[2] << 16 | a << 24;
    p += 4;
  }
  return texels;
}

}  // namespace

// The full opacity texels are made here, so that pictures decoded ahead
// come with them; where they are the decoded words themselves, those are
// kept once (a picture fresh from the decoder costs its page faults, about
// as much as a large picture's decoding on this machine).
ImageData::ImageData(u32 w, u32 h, std::vector<u32> rgba)
    : width(w),
      height(h),
      serial(NextSerial()),
      opaque(true),
      rgbaWords(std::move(rgba)),
      pixels(reinterpret_cast<const u8*>(rgbaWords.data())),
      sizeName(std::to_string(w) + "x" + std::to_string(h)) {
  const size_t count = rgbaWords.size();
  u8* bytes = reinterpret_cast<u8*>(rgbaWords.data());
  for (size_t i = 0; i < count; ++i) {
    if (bytes[i * 4 + 3] != 255) {
      opaque = false;
      break;
    }
  }
  if (!opaque) EdgeBleed::IntoTransparentTexels(bytes, width, height);
  if (kLittleEndian) {
    full = {255, std::move(rgbaWords), nullptr};
    rgbaWords.clear();
    pixels = reinterpret_cast<const u8*>(full.texels.data());
  } else {
    full = {255, CanvasTexels(pixels, count, 255), nullptr};
  }
}

ImageData::~ImageData() { LetGoOfTextures(); }

IMG_LOAD_ERROR ImageData::Decode(const void* bytes, size_t size,
                                 std::unique_ptr<ImageData>& out) {
  try {
    u32 w = 0;
    u32 h = 0;
    std::vector<u32> rgba;
    IMG_LOAD_ERROR result = PngDecoder::Decode(bytes, size, &w, &h, &rgba);
    if (result != IMG_LOAD_ERROR_NONE) return result;
    out.reset(new ImageData(w, h, std::move(rgba)));
    return IMG_LOAD_ERROR_NONE;
  } catch (const std::bad_alloc&) {
    return IMG_LOAD_ERROR_PNG_FAIL;
  }
}

// A picture may be drawn on another face (a test's fresh face), or a face
// may change its renderer: what was made for the last one goes, and the
// first few transparencies are baked anew. A face that is gone took its
// renderer with it, and SDL every texture made on it, so those are only
// forgotten; a face at the address of one that is gone is another face.
// The renderer is asked for only by a draw that goes through SDL, so a face
// that makes its renderer when first asked makes none for the kit's own
// draws.
void ImageData::UseFace(platform::Face& face) const {
  // The same token, compared without touching its counts.
  if (!textureFace.owner_before(face.Alive()) &&
      !face.Alive().owner_before(textureFace)) {
    return;
  }
  LetGoOfTextures();
  textureFace = face.Alive();
  textureRenderer = nullptr;
}

void ImageData::LetGoOfTextures() const {
  if (textureFace.expired()) {
    ForgetTextures();
  } else {
    DropTextures();
  }
}

SDL_Renderer* ImageData::RendererOf(platform::Face& face) const {
  SDL_Renderer* renderer = face.Renderer();
  if (textureRenderer == renderer) return renderer;
  if (textureRenderer) DropTextures();
  textureRenderer = renderer;
  SDL_RendererInfo info;
  softwareRenderer = SDL_GetRendererInfo(renderer, &info) == 0 &&
                     std::strcmp(info.name, "software") == 0;
  return renderer;
}

// The texels of this transparency if it is baked, or baked now: the first
// few transparencies of a picture are, because SDL's software renderer
// has no fast blitter for a modulated alpha; null for the rest, which SDL
// modulates.
const std::vector<u32>* ImageData::Baked(u8 alpha) const {
  if (alpha == 255) return &full.texels;
  for (const Faded& f : faded) {
    if (f.alpha == alpha) return &f.texels;
  }
  if (faded.size() >= kMaxFaded) return nullptr;
  faded.push_back(
      {alpha, CanvasTexels(pixels, static_cast<size_t>(width) * height, alpha),
       nullptr});
  return &faded.back().texels;
}

// The texture to draw on renderer at this transparency, made at the first
// draw that needs it; null if SDL refuses. *alphaBaked tells whether the
// texture carries the transparency in its own alpha already (draw it
// unmodulated) or SDL must apply it.
SDL_Texture* ImageData::Texture(SDL_Renderer* renderer, u8 alpha,
                                bool* alphaBaked) const {
  *alphaBaked = Baked(alpha) != nullptr;
  Faded* made = &full;
  if (*alphaBaked && alpha != 255) {
    made = &*std::find_if(faded.begin(), faded.end(),
                          [alpha](const Faded& f) { return f.alpha == alpha; });
  }
  if (!made->texture) {
    made->texture =
        UploadTexture(renderer, made->texels, static_cast<int>(width),
                      static_cast<int>(height));
  }
  return made->texture;
}

bool ImageData::CanDraw(platform::Face& face, u8 alpha) const {
  UseFace(face);
  if (!plainOnly && Baked(alpha) && face.Canvas()) return true;
  bool alphaBaked = false;
  return Texture(RendererOf(face), alpha, &alphaBaked) != nullptr;
}

SDL_Rect ImageData::TextureRect(const SDL_Rect& inPicture) {
  return {inPicture.x + kBorder, inPicture.y, inPicture.w, inPicture.h};
}

// The window's canvas is ARGB8888, and SDL's software renderer has fast
// blitters only between textures of the canvas's own layout (the headless
// canvas swaps the colours on purpose, HeadlessFace.cpp says why).
//
// The border columns repeat the edge columns, so filtering at the left and
// right edges still sees clamped texels. They are there because SDL copies
// rows that start and end on 16-byte boundaries with stores that bypass the
// CPU caches: after such a copy of a full-screen picture, every later blend
// of the frame reads the canvas from main memory and runs four to five
// times slower. A texture row one texel off that boundary is copied with
// plain stores.
SDL_Texture* ImageData::UploadTexture(SDL_Renderer* renderer,
                                      const std::vector<u32>& texels,
                                      int texelsWidth, int texelsHeight) const {
  const int textureWidth = texelsWidth + 2 * kBorder;
  std::vector<u32> argb(static_cast<size_t>(textureWidth) * texelsHeight);
  for (int y = 0; y < texelsHeight; ++y) {
    const u32* from = &texels[static_cast<size_t>(y) * texelsWidth];
    u32* to = &argb[static_cast<size_t>(y) * textureWidth];
    std::memcpy(to + kBorder, from, static_cast<size_t>(texelsWidth) * 4);
    to[0] = from[0];
    to[kBorder + texelsWidth] = from[texelsWidth - 1];
  }
  // The kit's order is the texture's with red and blue swapped.
  platform::CanvasBlend::FromArgb(argb.data(), argb.size());
  SDL_Texture* made =
      SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC,
                        textureWidth, texelsHeight);
  if (!made) return nullptr;
  SDL_UpdateTexture(made, nullptr, argb.data(), textureWidth * 4);
  SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
  return made;
}

namespace {

// Where SDL's software renderer puts a draw: it cuts the target to whole
// pixels towards zero. False for targets too far out to say.
bool Placed(const SDL_FRect& target, SDL_Rect* placed) {
  constexpr f32 kFar = 1 << 24;
  if (!(std::fabs(target.x) < kFar && std::fabs(target.y) < kFar &&
        std::fabs(target.w) < kFar && std::fabs(target.h) < kFar)) {
    return false;
  }
  *placed = {static_cast<int>(target.x), static_cast<int>(target.y),
             static_cast<int>(target.w), static_cast<int>(target.h)};
  return true;
}

SDL_FRect AsFRect(const SDL_Rect& r) {
  return {static_cast<f32>(r.x), static_cast<f32>(r.y), static_cast<f32>(r.w),
          static_cast<f32>(r.h)};
}

}  // namespace

// SDL's software renderer copies an unscaled draw texel for texel, and a
// fully transparent texel leaves the canvas as it was, so only the visible
// part of the frame needs copying. A scaled draw is filtered by SDL's own
// scaler into a frame of the drawn size and that is blended like an
// unscaled copy; the scaled frame is kept for the next draws of that size.
// Both hold only where the renderer draws straight onto the canvas.
void ImageData::Draw(platform::Face& face, const SDL_Rect& part,
                     const SDL_FRect& target, f32 rotation, u8 alpha,
                     bool straightCopy) const {
  UseFace(face);
  const bool baked = Baked(alpha) != nullptr;
  if (rotation != 0.0f && !plainOnly &&
      DrawTurned(face, part, target, rotation, alpha)) {
    return;
  }
  if (rotation == 0.0f && !plainOnly && baked &&
      DrawOnCanvas(face, part, target, alpha, straightCopy)) {
    return;
  }
  SDL_Renderer* renderer = RendererOf(face);
  bool alphaBaked = false;
  SDL_Texture* drawn = Texture(renderer, alpha, &alphaBaked);
  if (!drawn) return;
  SDL_Rect source = TextureRect(part);
  SDL_FRect at = target;
  SDL_Rect placed;
  if (rotation == 0.0f && !plainOnly && Placed(target, &placed) &&
      ShortcutsApply(renderer, placed)) {
    if (placed.w == part.w && placed.h == part.h) {
      if (!straightCopy) {
        SDL_Rect visible = VisiblePart(part);
        if (visible.w == 0) return;
        at = AsFRect({placed.x + visible.x - part.x,
                      placed.y + visible.y - part.y, visible.w, visible.h});
        source = TextureRect(visible);
      }
    } else if (Scaled* made = ScaledFrame(alphaBaked ? alpha : 255, part,
                                          placed.w, placed.h)) {
      if (!made->texture) {
        made->texture =
            UploadTexture(renderer, made->texels, placed.w, placed.h);
      }
      if (made->texture) {
        drawn = made->texture;
        source = {kBorder, 0, placed.w, placed.h};
        at = AsFRect(placed);
      }
    }
  }
  SDL_SetTextureBlendMode(
      drawn, straightCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(drawn, alphaBaked ? 255 : alpha);
  if (rotation == 0.0f) {
    SDL_RenderCopyF(renderer, drawn, &source, &at);
  } else {
    SDL_RenderCopyExF(renderer, drawn, &source, &at, rotation, nullptr,
                      SDL_FLIP_NONE);
  }
}

// Where a face lets the kit draw on its canvas, an upright draw at a baked
// transparency puts the very texels SDL's renderer would put, the same
// way: the visible part of an unscaled frame, or the kit's scaled frame,
// at the whole pixels SDL cuts the target to. A scaled draw that reaches
// past the canvas is left to SDL, as ShortcutsApply says.
bool ImageData::DrawOnCanvas(platform::Face& face, const SDL_Rect& part,
                             const SDL_FRect& target, u8 alpha,
                             bool straightCopy) const {
  const platform::CanvasBlend::Canvas* canvas = face.Canvas();
  SDL_Rect placed;
  if (!canvas || !Placed(target, &placed)) return false;
  platform::CanvasBlend::Texels drawn{};
  if (placed.w == part.w && placed.h == part.h) {
    const SDL_Rect visible = straightCopy ? part : VisiblePart(part);
    if (visible.w == 0) return true;
    const int pitch = static_cast<int>(width);
    drawn = {Baked(alpha)->data() + visible.y * pitch + visible.x, pitch,
             visible.w, visible.h};
    placed.x += visible.x - part.x;
    placed.y += visible.y - part.y;
  } else {
    if (placed.x < 0 || placed.y < 0 || placed.x + placed.w > canvas->w ||
        placed.y + placed.h > canvas->h) {
      return false;
    }
    Scaled* made = ScaledFrame(alpha, part, placed.w, placed.h);
    if (!made) return false;
    drawn = {made->texels.data(), placed.w, placed.w, placed.h};
  }
  if (straightCopy) {
    platform::CanvasBlend::Copy(drawn, *canvas, placed.x, placed.y);
  } else {
    platform::CanvasBlend::Blend(drawn, *canvas, placed.x, placed.y);
  }
  return true;
}

// SDL's software renderer turns a picture by sampling it only between its
// outer texel centres, which loses the outer half pixel all round (an
// opaque 16 x 12 block turned 45 degrees covered 158 of its 192 pixels);
// the kit turns an upright-sized part itself and blends the result as an
// unscaled copy. A zoomed turned draw is left to SDL.
bool ImageData::DrawTurned(platform::Face& face, const SDL_Rect& part,
                           const SDL_FRect& target, f32 rotation,
                           u8 alpha) const {
  if (target.w != static_cast<f32>(part.w) ||
      target.h != static_cast<f32>(part.h)) {
    return false;
  }
  const platform::CanvasBlend::Canvas* canvas = face.Canvas();
  SDL_Renderer* renderer = canvas ? nullptr : RendererOf(face);
  if (!canvas && !DrawsOnCanvas(renderer)) return false;
  const f32 centreX = target.x + target.w / 2.0f;
  const f32 centreY = target.y + target.h / 2.0f;
  const SDL_Rect box =
      PictureTurner::Box(part.w, part.h, centreX, centreY, rotation);
  if (canvas) {
    turnedTexels.resize(static_cast<size_t>(box.w) * box.h);
    PictureTurner::Turn(pixels, static_cast<int>(width), part, centreX, centreY,
                        rotation, alpha, box, turnedTexels.data(), box.w);
    platform::CanvasBlend::FromArgb(turnedTexels.data(), turnedTexels.size());
    platform::CanvasBlend::Blend({turnedTexels.data(), box.w, box.w, box.h},
                                 *canvas, box.x, box.y);
    return true;
  }
  if (!turned || turnedSide < box.w || turnedSide < box.h) {
    if (turned) SDL_DestroyTexture(turned);
    turnedSide = std::max(box.w, box.h);
    turned =
        SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_STREAMING,
                          turnedSide, turnedSide);
    if (!turned) return false;
    SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(turned, SDL_ScaleModeNearest);
  }
  const SDL_Rect filled{0, 0, box.w, box.h};
  void* out = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(turned, &filled, &out, &pitch) != 0) return false;
  PictureTurner::Turn(pixels, static_cast<int>(width), part, centreX, centreY,
                      rotation, alpha, box, static_cast<u32*>(out), pitch / 4);
  SDL_UnlockTexture(turned);
  SDL_SetTextureAlphaMod(turned, 255);
  SDL_RenderCopy(renderer, turned, &filled, &box);
  return true;
}

// Whether the renderer draws straight onto the canvas, pixel for pixel.
bool ImageData::DrawsOnCanvas(SDL_Renderer* renderer) const {
  if (!softwareRenderer) return false;
  float scaleX = 0;
  float scaleY = 0;
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  if (scaleX != 1.0f || scaleY != 1.0f) return false;
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer, &viewport);
  return viewport.x == 0 && viewport.y == 0;
}

// Scaled draws that reach past the canvas take another way through SDL
// (scaled whole, then cut), so those are left to SDL; so is every renderer
// that filters on its own or maps the drawing space to other pixels.
bool ImageData::ShortcutsApply(SDL_Renderer* renderer,
                               const SDL_Rect& placed) const {
  if (!DrawsOnCanvas(renderer)) return false;
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer, &viewport);
  return placed.x >= 0 && placed.y >= 0 && placed.x + placed.w <= viewport.w &&
         placed.y + placed.h <= viewport.h;
}

// The smallest rectangle of part holding every texel that is not fully
// transparent; empty (w = h = 0) when there is none. Frames of a sheet are
// looked at once for the frame size in use.
SDL_Rect ImageData::VisiblePart(const SDL_Rect& part) const {
  if (part.w <= 0 || part.h <= 0) return {part.x, part.y, 0, 0};
  if (part.w != visibleFrameWidth || part.h != visibleFrameHeight) {
    visibleFrameWidth = part.w;
    visibleFrameHeight = part.h;
    size_t frames = static_cast<size_t>(width / part.w) * (height / part.h);
    visibleParts.assign(frames, SDL_Rect{0, 0, -1, -1});
  }
  size_t index = visibleParts.size();
  if (part.x % part.w == 0 && part.y % part.h == 0) {
    index = static_cast<size_t>(part.y / part.h) * (width / part.w) +
            part.x / part.w;
  }
  if (index < visibleParts.size() && visibleParts[index].w >= 0) {
    return visibleParts[index];
  }
  int left = part.x + part.w, right = part.x - 1;
  int top = part.y + part.h, bottom = part.y - 1;
  for (int y = part.y; y < part.y + part.h; ++y) {
    const u8* row = &pixels[(static_cast<size_t>(y) * width) * 4];
    for (int x = part.x; x < part.x + part.w; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  SDL_Rect visible{part.x, part.y, 0, 0};
  if (right >= left) visible = {left, top, right - left + 1, bottom - top + 1};
  if (index < visibleParts.size()) visibleParts[index] = visible;
  return visible;
}

ImageData::Scaled* ImageData::ScaledFrame(u8 alpha, const SDL_Rect& part,
                                          int drawnWidth,
                                          int drawnHeight) const {
  if (drawnWidth <= 0 || drawnHeight <= 0) return nullptr;
  for (Scaled& s : scaled) {
    if (s.alpha == alpha && s.width == drawnWidth && s.height == drawnHeight &&
        SDL_RectEquals(&s.part, &part)) {
      return &s;
    }
  }
  if (scaled.size() >= kMaxScaled) return nullptr;
  const std::vector<u32>* from = alpha == 255 ? &full.texels : Baked(alpha);
  if (!from) return nullptr;
  scaled.push_back({alpha, part, drawnWidth, drawnHeight,
                    ScaledTexels(*from, part, drawnWidth, drawnHeight),
                    nullptr});
  return &scaled.back();
}

namespace {

// A destination pixel's taps weigh the second source pixel in 128ths.
using platform::BilinearTap;
constexpr int kTapBits = 7;

// Where each of drawn pixels samples count source pixels, placed as SDL's
// scaler places them: centres matched in 16.16 fixed point, and the pixels
// before the first source centre or past the last held at the edge.
std::vector<BilinearTap> Taps(int count, int drawn) {
  const u32 step = (static_cast<u32>(count) << 16) / static_cast<u32>(drawn);
  // Half a step in, rounded; then back to the source pixel's origin.
  const long long firstCentre =
      ((static_cast<long long>(step) * 0x8000) + 0x8000) >> 16;
  long long at = firstCentre - 0x8000;
  std::vector<BilinearTap> taps(static_cast<size_t>(drawn));
  for (BilinearTap& tap : taps) {
    const int index = static_cast<int>(at >> 16);
    if (at < 0) {
      tap = {0, 0, 0};
    } else if (index > count - 2) {
      tap = {count - 1, count - 1, 0};
    } else {
      tap = {index, index + 1, static_cast<u32>((at >> 9) & 127)};
    }
    at += step;
  }
  return taps;
}

// One channel (at shift) of the four pixels, cRC for row R and column C,
// mixed by their weights, which add up to 128 * 128, rounded down once.
u32 Mix(u32 c00, u32 c01, u32 c10, u32 c11, const BilinearTap& across,
        const BilinearTap& down, int shift) {
  auto at = [shift](u32 pixel) { return (pixel >> shift) & 0xff; };
  const u32 left = down.Sum<kTapBits>(at(c00), at(c10));
  const u32 right = down.Sum<kTapBits>(at(c01), at(c11));
  return (across.Sum<kTapBits>(left, right) >> (2 * kTapBits)) << shift;
}

}  // namespace

// The kit's own bilinear filter, in integers on whole pixels: each drawn
// pixel mixes the four source pixels about its centre with 7-bit weights
// and is rounded once, at the end. That is what SDL's SSE2 scaler computes,
// places included, so on x86 a scaled frame is exactly what SDL's renderer
// would draw; SDL's portable scaler, which the other processors get, rounds
// after each pass and would draw it a level or two apart. Each channel is
// mixed alike, so the texels' order is kept.
std::vector<u32> ImageData::ScaledTexels(const std::vector<u32>& source,
                                         const SDL_Rect& part, int drawnWidth,
                                         int drawnHeight) const {
  const std::vector<BilinearTap> across = Taps(part.w, drawnWidth);
  const std::vector<BilinearTap> down = Taps(part.h, drawnHeight);
  std::vector<u32> scaled(static_cast<size_t>(drawnWidth) * drawnHeight);
  for (int y = 0; y < drawnHeight; ++y) {
    const BilinearTap& d = down[static_cast<size_t>(y)];
    const u32* row0 = &source[(part.y + d.first) * width + part.x];
    const u32* row1 = &source[(part.y + d.second) * width + part.x];
    u32* to = &scaled[static_cast<size_t>(y) * drawnWidth];
    for (int x = 0; x < drawnWidth; ++x) {
      const BilinearTap& a = across[static_cast<size_t>(x)];
      u32 mixed = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        mixed |= Mix(row0[a.first], row0[a.second], row1[a.first],
                     row1[a.second], a, d, shift);
      }
      to[x] = mixed;
    }
  }
  return scaled;
}

void ImageData::DropTextures() const {
  for (const Scaled& s : scaled) {
    if (s.texture) SDL_DestroyTexture(s.texture);
  }
  if (full.texture) SDL_DestroyTexture(full.texture);
  for (const Faded& f : faded) {
    if (f.texture) SDL_DestroyTexture(f.texture);
  }
  if (turned) SDL_DestroyTexture(turned);
  ForgetTextures();
}

void ImageData::ForgetTextures() const {
  scaled.clear();
  full.texture = nullptr;
  faded.clear();
  turned = nullptr;
  turnedSide = 0;
}

}  // namespace wsp
