/*
 * Lays out one row of the usage text. Row runs AppendNames, moves to the help column and runs
 * AppendHelp. Both append to the same text and advance column, which must keep step with what was
 * written because the wrapping is decided by it.
 */
#include "UsageColumns.h"

#include <sstream>

namespace desktop {

std::string UsageColumns::Row(const std::vector<std::string>& names,
                              const std::string& help) {
  std::string text;
  size_t column = 0;
  AppendNames(names, text, column);
  // Names ending at column 22 are followed by two spaces; at 23 the help goes to the next line.
  if (column + 2 <= kHelpColumn) {
    text += std::string(kHelpColumn - column, ' ');
  } else {
    text += "\n" + std::string(kHelpColumn, ' ');
  }
  column = kHelpColumn;
  AppendHelp(help, text, column);
  return text + "\n";
}

// Lines after the first are indented by four, so they read as the same row.
void UsageColumns::AppendNames(const std::vector<std::string>& names,
                               std::string& text, size_t& column) {
  text += "  ";
  column = 2;
  for (size_t i = 0; i < names.size(); ++i) {
    const bool last = i + 1 == names.size();
    // The comma is part of the piece so that the width test counts it.
    const std::string piece = names[i] + (last ? "" : ",");
    if (i > 0) {
      if (column + 1 + piece.size() > kWidth) {
        text += "\n    ";
        column = 4;
      } else {
        text += ' ';
        ++column;
      }
    }
    text += piece;
    column += piece.size();
  }
}

void UsageColumns::AppendHelp(const std::string& help, std::string& text,
                              size_t& column) {
  std::istringstream lines(help);
  std::string line;
  bool firstLine = true;
  while (std::getline(lines, line)) {
    if (!firstLine) {
      text += "\n" + std::string(kHelpColumn, ' ');
      column = kHelpColumn;
    }
    firstLine = false;
    std::istringstream words(line);
    std::string word;
    bool firstWord = true;
    while (words >> word) {
      // A word may end exactly at column 80. The first word of a line is never wrapped, so one too
      // long for the column runs over it instead of leaving an empty line.
      if (!firstWord && column + 1 + word.size() > kWidth) {
        text += "\n" + std::string(kHelpColumn, ' ');
        column = kHelpColumn;
      } else if (!firstWord) {
        text += ' ';
        ++column;
      }
      firstWord = false;
      text += word;
      column += word.size();
    }
  }
}

}  // namespace desktop
