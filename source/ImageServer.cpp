#include "ImageServer.h"

#include <cstdio>

ImageServer isImageServer;

bool ImageServer::Initialize() { return Initialize(kEmbeddedPictures); }

// Each field is set before its picture is decoded, so that after a failure
// the failed picture's undecoded Image can still be inspected.
bool ImageServer::Initialize(const EmbeddedPicture (&table)[NUM_PICTURES]) {
  szLastError[0] = '\0';
  nLastError = 0;
  for (int i = 0; i < NUM_PICTURES; ++i) {
    wsp::Image* pImage = new wsp::Image();
    pImage->SetAssetName(table[i].szName);
    *Slot(i) = pImage;
    const size_t nBytes =
        table[i].nSize > 0 ? static_cast<size_t>(table[i].nSize) : 0;
    const int nResult =
        pImage->LoadImage(table[i].pBytes, wsp::IMG_LOAD_TYPE_BUFFER, nBytes);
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
