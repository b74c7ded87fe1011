// The window's keys as the usage text lists them, made from the tables
// that the window acts on (DesktopKeys, and the keypad's layout for the
// characters typed), so that a key added there is listed here without
// another edit.
//
// One row per meaning, the keys that share it joined: the pointing devices
// first, then the typed characters, the keys, the game controller's
// buttons. It deliberately writes only this section; CommandLine puts it
// into the usage text, and the manual page is written by hand.
#pragma once

#include <string>
#include <vector>

namespace desktop {

class KeyHelp {
 public:
  static std::string Text();

 private:
  struct Row {
    std::vector<std::string> names;
    std::string meaning;
  };

  static void Add(std::vector<Row>& rows, const std::string& name,
                  const std::string& meaning);
  // The characters that type a keypad key, as "0-9 . , ...".
  static std::string TypedCharacters();
};

}  // namespace desktop
