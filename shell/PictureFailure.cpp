/*
 * Puts the sprite kit's last refused picture into words on standard error. Explain fetches the
 * name and result, and Line joins the name with the text Reason has for that result.
 */
#include "PictureFailure.h"

#include <cstdio>

#include "QuotedInput.h"
#include "SpriteKit.h"

namespace desktop {
namespace {

const char* Reason(int result) {
  switch (result) {
    case wsp::IMG_LOAD_ERROR_NOT_FOUND: return "has no data to decode";
    case wsp::IMG_LOAD_ERROR_INV_PNG: return "is not an 8-bit PNG";
    case wsp::IMG_LOAD_ERROR_PNG_FAIL:
      return "is a damaged PNG, or memory ran out decoding it";
    case wsp::IMG_LOAD_ERROR_WRONG_SIZE:
      return "is not a multiple of 4 pixels wide and high";
    case wsp::IMG_LOAD_ERROR_ALREADY_INIT: return "was decoded twice";
    // Null makes Line fall back to printing the number, so a result without a case here still
    // gives a full message.
    default: return nullptr;
  }
}

}  // namespace

std::string PictureFailure::Line(const std::string& name, int result) {
  const std::string picture =
      "numora: the picture " + platform::QuotedInput::Shown(name) + " ";
  if (const char* reason = Reason(result)) return picture + reason;
  return picture + "could not be decoded (result " + std::to_string(result) +
         ")";
}

void PictureFailure::Explain() {
  std::string name;
  const wsp::IMG_LOAD_ERROR result = wsp::Image::LastRefusal(name);
  // The idle handler can run with no picture refused, and then nothing is printed.
  if (result == wsp::IMG_LOAD_ERROR_NONE) return;
  std::fprintf(stderr, "%s\n", Line(name, result).c_str());
  std::fflush(stderr);
}

}  // namespace desktop
