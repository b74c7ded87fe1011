/*
 * Loads a picture into an Image, from the shared decoders if DecodeAhead's work can be taken, else
 * by decoding it on the spot. LoadImage passes every outcome through Note, which keeps the latest
 * refusal for all images together.
 */
#include "ImageData.h"
#include "PictureDecoders.h"
#include "SpriteKit.h"

namespace wsp {
namespace {

// Pictures are loaded once at start-up, on the main thread.
struct Refusal {
  std::string name;
  IMG_LOAD_ERROR result = IMG_LOAD_ERROR_NONE;
};

Refusal& LastRefused() {
  static Refusal refusal;
  return refusal;
}

IMG_LOAD_ERROR Note(const std::string& name, IMG_LOAD_ERROR result) {
  // A success leaves the earlier refusal standing, so LastRefusal still reports it after later
  // loads succeed.
  if (result != IMG_LOAD_ERROR_NONE) LastRefused() = {name, result};
  return result;
}

}  // namespace

Image::Image() = default;
Image::~Image() = default;

IMG_LOAD_ERROR Image::LoadImage(const void* buffer, IMG_LOAD_TYPE loadType,
                                size_t size) {
  // A second load keeps the picture already held, and counts as a refusal.
  if (data) return Note(assetName, IMG_LOAD_ERROR_ALREADY_INIT);
  if (!buffer || loadType != IMG_LOAD_TYPE_BUFFER) {
    return Note(assetName, IMG_LOAD_ERROR_NOT_FOUND);
  }
  IMG_LOAD_ERROR result = IMG_LOAD_ERROR_NONE;
  if (!PictureDecoders::Shared().Take(buffer, size, &result, data)) {
    result = ImageData::Decode(buffer, size, data);
  }
  return Note(assetName, result);
}

void Image::DecodeAhead(const ImageBytes* pictures, size_t count) {
  PictureDecoders::Shared().Start(pictures, count);
}

IMG_LOAD_ERROR Image::LastRefusal(std::string& name) {
  name = LastRefused().name;
  return LastRefused().result;
}

u32 Image::GetWidth() const { return data ? data->Width() : 0; }
u32 Image::GetHeight() const { return data ? data->Height() : 0; }
bool Image::IsInitialized() const { return data != nullptr; }

// Set the name before LoadImage: a refusal records a copy of the name held then.
void Image::SetAssetName(const char* name) { assetName = name ? name : ""; }

const char* Image::GetAssetName() const { return assetName.c_str(); }

const ImageData* Image::Data() const { return data.get(); }

}  // namespace wsp
