/*
 * Reads an end-to-end test case from its .expect text, one statement per line. Load strips
 * comments, splits each line into a keyword and its words and hands them to Accept, which stores
 * the program, its options or an expectation tagged with its line number. The first statement
 * refused ends the load with a message in error.
 */
#include "E2eCase.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct StatementShape {
  const char* kind;
  // A minimum only: extra words are accepted and kept.
  size_t minWords;
};

// Every statement and the fewest words it needs after its keyword.
constexpr StatementShape kShapes[] = {
    {"status", 1}, {"display", 1}, {"stderr-has", 1},   {"last-frame", 1},
    {"scans", 2},  {"count", 3},   {"draw", 2},         {"nodraw", 2},
    {"images", 1}, {"crawl", 3},   {"spiral-start", 2}, {"pixel", 6},
    {"golden", 2},
};

std::vector<std::string> SplitWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

}  // namespace

bool E2eCase::Accept(int line, const std::string& kind,
                     std::vector<std::string> words) {
  if (kind == "program" && words.size() == 1) {
    program = words[0];
    return true;
  }
  // Repeated options lines add up in order, whereas a later program line replaces the earlier one.
  if (kind == "options") {
    options.insert(options.end(), words.begin(), words.end());
    return true;
  }
  for (const StatementShape& shape : kShapes) {
    if (kind == shape.kind && words.size() >= shape.minWords) {
      expectations.push_back({line, kind, std::move(words)});
      return true;
    }
  }
  // Reached by an unknown keyword and by a known one with too few words alike, such as "count"
  // with two.
  error = expectPath + ":" + std::to_string(line) + ": cannot read '" + kind +
          "' statement";
  return false;
}

// Nothing is reset first, so a second Load on the same object would add to the earlier options and
// expectations.
bool E2eCase::Load(const std::string& casesDir, const std::string& caseName) {
  name = caseName;
  expectPath = casesDir + "/" + caseName + ".expect";
  const std::string script = casesDir + "/" + caseName + ".script";
  // The script is optional; an empty path marks a case without one.
  scriptPath = std::filesystem::exists(script) ? script : "";

  std::ifstream in(expectPath);
  if (!in) {
    error = "cannot read " + expectPath;
    return false;
  }
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    const size_t hash = text.find('#');
    // No display text holds '#', so a comment may start anywhere.
    if (hash != std::string::npos) text.erase(hash);
    std::vector<std::string> words = SplitWords(text);
    if (words.empty()) continue;
    const std::string kind = words.front();
    words.erase(words.begin());
    if (kind == "display" || kind == "stderr-has") {
      // These keep their text as written, inner spaces included (the
      // version text has two in a row).
      const size_t start = text.find(kind) + kind.size() + 1;
      std::string rest = start < text.size() ? text.substr(start) : "";
      // Drops the blanks left before a removed comment and the carriage return of a CRLF line.
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r'))
        rest.pop_back();
      if (kind == "display") {
        // Only the first space splits: "display 8 5 + 3" gives "8" and "5 + 3".
        const size_t gap = rest.find(' ');
        if (gap == std::string::npos) {
          words = {rest};
        } else {
          words = {rest.substr(0, gap), rest.substr(gap + 1)};
        }
      } else {
        words = {rest};
      }
    }
    if (!Accept(line, kind, std::move(words))) return false;
  }
  return true;
}

std::vector<std::string> E2eCase::ListCases(const std::string& casesDir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(casesDir)) {
    if (entry.path().extension() == ".expect")
      names.push_back(entry.path().stem().string());
  }
  // Directory iteration has no specified order, so sorting keeps the list repeatable.
  std::sort(names.begin(), names.end());
  return names;
}
