// spritegen: draws the nine pictures the program embeds and writes them as
// PNGs into the directory given, and, given a second directory, the desktop
// icon in the sizes the install puts in the icon theme. The same fonts and
// libraries give the same bytes, which is how CI checks the committed copies.
#include <cstdio>
#include <string>

#include "BugPainter.h"
#include "FontFace.h"
#include "GlyphSheetPainter.h"
#include "HandPainter.h"
#include "IconPainter.h"
#include "KeypadPainter.h"
#include "PngFile.h"
#include "RingPainter.h"
#include "SpeckPainter.h"
#include "SplashPainter.h"

namespace {

const std::string kFonts = SPRITEGEN_FONT_DIR;

// Each PNG is named after its picture.
bool Save(const std::string& dir, const char* szName, const Picture& picture) {
  const std::string path = dir + "/" + szName + ".png";
  if (!PngFile::Write(path, picture.Width(), picture.Height(),
                      picture.FinishedPixels())) {
    std::fprintf(stderr, "spritegen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

// The sizes of the icon theme's folders (NxN/apps) the install fills.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

bool SaveIcons(const std::string& dir) {
  bool ok = true;
  for (int size : kIconSizes) {
    ok &= Save(dir, ("numora-" + std::to_string(size)).c_str(),
               IconPainter::Paint(size));
  }
  return ok;
}

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: spritegen OUTPUT-DIR [ICON-DIR]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const FontFace sansBold(kFonts + "/dejavu/DejaVuSans-Bold.ttf");
  const FontFace sansBoldOblique(kFonts + "/dejavu/DejaVuSans-BoldOblique.ttf");
  const FontFace makerBold(kFonts + "/liberation/LiberationSans-Bold.ttf");
  const FontFace displayMono(kFonts + "/dejavu/DejaVuSansMono-Bold.ttf");
  const FontFace smallMono(kFonts + "/liberation/LiberationMono-Regular.ttf");

  const GlyphSheetPainter::Layout calcFont{19, 37, 31, 28, 2};
  const GlyphSheetPainter::Layout courierFont{10, 19, 16, 14, 1};

  bool ok = true;
  ok &= Save(dir, "CalcBackground",
             KeypadPainter::Paint(
                 KeypadPainter::Fonts{sansBold, sansBoldOblique, makerBold}));
  ok &= Save(dir, "ButtonStdHighlight", RingPainter::Paint(80, 56));
  ok &= Save(dir, "ButtonWideHighlight", RingPainter::Paint(140, 56));
  ok &=
      Save(dir, "CalcFont32", GlyphSheetPainter::Paint(displayMono, calcFont));
  ok &= Save(dir, "VantorSplashScreen", SplashPainter::Paint(makerBold));
  ok &= Save(dir, "HandPointer", HandPainter::Paint());
  ok &= Save(dir, "CourierNewFont16",
             GlyphSheetPainter::Paint(smallMono, courierFont));
  ok &= Save(dir, "BlackSpeck", SpeckPainter::Paint());
  ok &= Save(dir, "SmallBug", BugPainter::Paint());
  if (argc == 3) ok &= SaveIcons(argv[2]);
  return ok ? 0 : 1;
}
