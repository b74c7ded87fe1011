/*
 * Builds the key section of the usage text. Text feeds the tables through Add in a fixed order, so
 * rows stand where their meanings first occur, and UsageColumns then lays each one out.
 * TypedCharacters condenses the keypad's characters into a single name for one of those rows.
 */
#include "KeyHelp.h"

#include <cctype>
#include <cstring>
#include <string_view>

#include "DesktopKeys.h"
#include "KeypadLayout.h"
#include "UsageColumns.h"
#include "Utf8Text.h"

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

// Entries share a row only when their meanings are worded identically; the name then joins the
// earlier row, even one from another table.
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
  std::vector<std::string_view> typed;
  for (const KeypadLayout::Key& key : KeypadLayout::kKeys) {
    std::string_view rest = key.szTyped;
    while (!rest.empty()) {
      std::string_view character = platform::Utf8Text::TakeCharacter(rest);
      const unsigned char c = static_cast<unsigned char>(character[0]);
      const char small = static_cast<char>(std::tolower(c));
      // For a key typed by "aA" the A is dropped, while a capital whose small letter is not on the
      // same key stays.
      if (std::isupper(c) && std::strchr(key.szTyped, small)) continue;
      typed.push_back(character);
    }
  }
  auto digit = [&typed](size_t i) {
    return typed[i].size() == 1 &&
           std::isdigit(static_cast<unsigned char>(typed[i][0]));
  };
  std::string text;
  for (size_t i = 0; i < typed.size();) {
    size_t end = i + 1;
    // A run needs neighbours in the layout's order that rise by one: 7 8 9 4 5 6 becomes 7-9 4-6.
    while (end < typed.size() && digit(i) && digit(end) &&
           typed[end][0] == typed[end - 1][0] + 1) {
      ++end;
    }
    if (!text.empty()) text += ' ';
    if (end - i >= 3) {
      text += std::string(typed[i]) + "-" + std::string(typed[end - 1]);
    } else {
      // A run of two is given back: its first character is written alone and the next round starts
      // at the second.
      end = i + 1;
      text += typed[i];
    }
    i = end;
  }
  return text;
}

}  // namespace desktop
