#include "KelScreenFont.h"

void KelScreenFont::Initialize(wsp::Image* pImage, int innXLetterWidth,
                               int innYLetterHeight,
                               const unsigned char* innCharWidths) {
  nCharWidths = innCharWidths;
  nXLetterWidth = innXLetterWidth;
  nYLetterHeight = innYLetterHeight;
  AlphabetBitmap.SetImage(pImage, static_cast<u32>(innXLetterWidth),
                          static_cast<u32>(innYLetterHeight));
}

// Every code, 128 and above included, uses its own cell: the sheet has all
// 256. A font that was never given a width table, or a missing text, draws
// nothing rather than reading through a null pointer.
void KelScreenFont::DisplayText(int nXScreenLoc, int nYScreenLoc,
                                const char* szText, int nTransparency) {
  if (!szText || !nCharWidths) return;
  const u8 nAlpha = static_cast<u8>(nTransparency & 0xFF);
  int x = nXScreenLoc;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(szText);
       *p; ++p) {
    AlphabetBitmap.SetPosition(static_cast<f32>(x),
                               static_cast<f32>(nYScreenLoc));
    AlphabetBitmap.SetFrame(*p);
    AlphabetBitmap.SetTransparency(nAlpha);
    AlphabetBitmap.Draw(0, 0);
    x += nCharWidths[*p];
  }
}
