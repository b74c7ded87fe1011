#include "Clipboard.h"

#include <SDL.h>

#include <cstring>

namespace desktop {

std::string Clipboard::Typed(const std::string& text) {
  std::string typed;
  for (char c : text) {
    if (typed.size() == kMaxKeys) break;
    bool digit = c >= '0' && c <= '9';
    if (digit || (c != '\0' && std::strchr(".+-*/=!", c) != nullptr))
      typed += c;
  }
  return typed;
}

void Clipboard::Copy(const std::string& text) {
  SDL_SetClipboardText(text.c_str());
}

std::string Clipboard::Paste() {
  char* text = SDL_GetClipboardText();
  std::string pasted = text ? text : "";
  SDL_free(text);
  return pasted;
}

}  // namespace desktop
