// The failure screen explained to a desktop user: the program's own message
// on standard error is "Image Load Error HandPointer = (2)"; the shell
// follows it with one line in words, such as
// "numora: the picture HandPointer is not an 8-bit PNG".
//
// It reads what the sprite kit refused and leaves the program's message as
// it is. It deliberately does not decide the exit status or show anything
// in the window: the red screen stays as the program draws it.
#pragma once

#include <string>

namespace desktop {

class PictureFailure {
 public:
  // The line for a picture the kit refused with result (a kit load result).
  static std::string Line(const std::string& name, int result);

  // Prints the line for the kit's last refusal, if there was one; the
  // face's idle handler, run when the failure screen starts to idle.
  static void Explain();
};

}  // namespace desktop
