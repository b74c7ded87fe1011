#include "ImageServer.h"

#include <cstdio>

ImageServer isImageServer;

namespace {

size_t Size(const EmbeddedPicture& picture) {
  return picture.nSize > 0 ? static_cast<size_t>(picture.nSize) : 0;
}

}  // namespace

bool ImageServer::Initialize() { return Initialize(kEmbeddedPictures); }

// Each field is set before its picture is decoded, so that after a failure
// the failed picture's undecoded Image can still be inspected.
bool ImageServer::Initialize(const EmbeddedPicture (&table)[NUM_PICTURES]) {
  szLastError[0] = '\0';
  nLastError = 0;
  wsp::ImageBytes aBytes[NUM_PICTURES];
  for (int i = 0; i < NUM_PICTURES; ++i)
    aBytes[i] = {table[i].pBytes, Size(table[i])};
  // Decoded side by side, taken one by one below.
  wsp::Image::DecodeAhead(aBytes, NUM_PICTURES);
  for (int i = 0; i < NUM_PICTURES; ++i) {
    wsp::Image* pImage = new wsp::Image();
    pImage->SetAssetName(table[i].szName);
    *Slot(i) = pImage;
    const int nResult = pImage->LoadImage(
        table[i].pBytes, wsp::IMG_LOAD_TYPE_BUFFER, Size(table[i]));
    if (nResult != wsp::IMG_LOAD_ERROR_NONE) {
      std::snprintf(szLastError, sizeof(szLastError),
                    "\n\n Image Load Error %s = (%d)\n", table[i].szName,
                    nResult);
      nLastError = nResult;
      return false;
    }
  }
  return true;
}

wsp::Image** ImageServer::Slot(int nIndex) {
#define NUMORA_SLOT(NAME) &ImageServer::p##NAME##Image,
  wsp::Image* ImageServer::*const slots[NUM_PICTURES] = {
      NUMORA_EMBEDDED_PICTURES(NUMORA_SLOT)};
#undef NUMORA_SLOT
  return &(this->*slots[nIndex]);
}
