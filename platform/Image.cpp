#include "ImageData.h"
#include "SpriteKit.h"

namespace wsp {

Image::Image() = default;
Image::~Image() = default;

IMG_LOAD_ERROR Image::LoadImage(const void* buffer, IMG_LOAD_TYPE loadType,
                                size_t size) {
  if (data) return IMG_LOAD_ERROR_ALREADY_INIT;
  if (!buffer || loadType != IMG_LOAD_TYPE_BUFFER) {
    return IMG_LOAD_ERROR_NOT_FOUND;
  }
  return ImageData::Decode(buffer, size, data);
}

u32 Image::GetWidth() const { return data ? data->Width() : 0; }
u32 Image::GetHeight() const { return data ? data->Height() : 0; }
bool Image::IsInitialized() const { return data != nullptr; }

void Image::SetAssetName(const char* name) { assetName = name ? name : ""; }

const char* Image::GetAssetName() const { return assetName.c_str(); }

const ImageData* Image::Data() const { return data.get(); }

}  // namespace wsp
