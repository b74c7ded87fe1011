#include "KeyHelp.h"

#include <cctype>
#include <cstring>

#include "DesktopKeys.h"
#include "KeypadLayout.h"
#include "UsageColumns.h"

namespace desktop {

std::string KeyHelp::Text() {
  std::vector<Row> rows;
  for (size_t i = 0; i < DesktopKeys::kNumPointing; ++i) {
    Add(rows, DesktopKeys::kPointing[i].name,
        DesktopKeys::kPointing[i].meaning);
  }
  Add(rows, TypedCharacters(), "press the keypad key they stand for");
  for (size_t i = 0; i < DesktopKeys::kNumBindings; ++i) {
    Add(rows, DesktopKeys::kBindings[i].name,
        DesktopKeys::kBindings[i].meaning);
  }
  for (size_t i = 0; i < DesktopKeys::kNumControllerButtons; ++i) {
    Add(rows, DesktopKeys::kControllerButtons[i].name,
        DesktopKeys::kControllerButtons[i].meaning);
  }
  std::string text;
  for (const Row& row : rows) text += UsageColumns::Row(row.names, row.meaning);
  return text;
}

void KeyHelp::Add(std::vector<Row>& rows, const std::string& name,
                  const std::string& meaning) {
  for (Row& row : rows) {
    if (row.meaning == meaning) {
      row.names.push_back(name);
      return;
    }
  }
  rows.push_back({{name}, meaning});
}

// A capital that types the same key as its small letter is left out: the
// small one reads as the letter key, whatever Shift does. Three digits or
// more in a row are shown as a range.
std::string KeyHelp::TypedCharacters() {
  std::string typed;
  for (const KeypadLayout::Key& key : KeypadLayout::kKeys) {
    for (const char* c = key.szTyped; *c; ++c) {
      const unsigned char character = static_cast<unsigned char>(*c);
      const char small = static_cast<char>(std::tolower(character));
      if (std::isupper(character) && std::strchr(key.szTyped, small)) continue;
      typed += *c;
    }
  }
  std::string text;
  for (size_t i = 0; i < typed.size();) {
    size_t end = i + 1;
    while (end < typed.size() &&
           std::isdigit(static_cast<unsigned char>(typed[i])) &&
           typed[end] == typed[end - 1] + 1 &&
           std::isdigit(static_cast<unsigned char>(typed[end]))) {
      ++end;
    }
    if (!text.empty()) text += ' ';
    if (end - i >= 3) {
      text += std::string(1, typed[i]) + "-" + typed[end - 1];
    } else {
      end = i + 1;
      text += typed[i];
    }
    i = end;
  }
  return text;
}

}  // namespace desktop
