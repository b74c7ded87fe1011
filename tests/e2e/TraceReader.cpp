#include "TraceReader.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace {

// Just enough of a JSON value for the trace's objects.
struct Value {
  enum Kind { kNumber, kString, kArray, kObject } kind = kNumber;
  double number = 0;
  std::string text;
  std::vector<Value> items;
  std::vector<std::pair<std::string, Value>> members;

  const Value* Member(const std::string& name) const {
    for (const auto& m : members) {
      if (m.first == name) return &m.second;
    }
    return nullptr;
  }
};

class Parser {
 public:
  explicit Parser(const std::string& s) : s(s) {}

  bool ParseDocument(Value& v) {
    if (!ParseValue(v)) return false;
    SkipSpace();
    return pos == s.size();
  }

 private:
  void SkipSpace() {
    while (pos < s.size() && isspace(static_cast<unsigned char>(s[pos]))) ++pos;
  }
  bool Eat(char c) {
    SkipSpace();
    if (pos < s.size() && s[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  }
  bool ParseString(std::string& out) {
    if (!Eat('"')) return false;
    while (pos < s.size() && s[pos] != '"') {
      if (s[pos] == '\\') {
        if (++pos >= s.size()) return false;
      }
      out += s[pos++];
    }
    return Eat('"');
  }
  bool ParseNumber(double& out) {
    SkipSpace();
    const char* begin = s.c_str() + pos;
    char* end = nullptr;
    out = strtod(begin, &end);
    if (end == begin) return false;
    pos += static_cast<size_t>(end - begin);
    return true;
  }
  bool ParseValue(Value& v) {
    SkipSpace();
    if (pos >= s.size()) return false;
    if (s[pos] == '"') {
      v.kind = Value::kString;
      return ParseString(v.text);
    }
    if (s[pos] == '[') {
      v.kind = Value::kArray;
      ++pos;
      if (Eat(']')) return true;
      do {
        v.items.emplace_back();
        if (!ParseValue(v.items.back())) return false;
      } while (Eat(','));
      return Eat(']');
    }
    if (s[pos] == '{') {
      v.kind = Value::kObject;
      ++pos;
      if (Eat('}')) return true;
      do {
        v.members.emplace_back();
        if (!ParseString(v.members.back().first) || !Eat(':') ||
            !ParseValue(v.members.back().second)) {
          return false;
        }
      } while (Eat(','));
      return Eat('}');
    }
    v.kind = Value::kNumber;
    return ParseNumber(v.number);
  }

  const std::string& s;
  size_t pos = 0;
};

bool GetNumber(const Value& object, const char* name, double& out) {
  const Value* m = object.Member(name);
  if (m == nullptr || m->kind != Value::kNumber) return false;
  out = m->number;
  return true;
}

bool GetText(const Value& object, const char* name, std::string& out) {
  const Value* m = object.Member(name);
  if (m == nullptr || m->kind != Value::kString) return false;
  out = m->text;
  return true;
}

bool ReadDraw(const Value& v, TraceDraw& d) {
  double frame = 0;
  double alpha = 0;
  bool ok = v.kind == Value::kObject && GetText(v, "image", d.image) &&
            GetNumber(v, "frame", frame) && GetNumber(v, "x", d.x) &&
            GetNumber(v, "y", d.y) && GetText(v, "ref", d.ref) &&
            GetNumber(v, "zoom", d.zoom) && GetNumber(v, "rotation", d.rotation) &&
            GetNumber(v, "alpha", alpha);
  d.frame = static_cast<long>(frame);
  d.alpha = static_cast<long>(alpha);
  return ok;
}

}  // namespace

bool TraceReader::ParseLine(const std::string& line, TraceFrame& out) {
  Value v;
  Parser parser(line);
  if (!parser.ParseDocument(v) || v.kind != Value::kObject) return false;
  double frame = 0;
  double scans = 0;
  if (!GetNumber(v, "frame", frame) || !GetNumber(v, "scans", scans)) return false;
  out.frame = static_cast<long>(frame);
  out.scans = static_cast<long>(scans);
  const Value* draws = v.Member("draws");
  if (draws == nullptr || draws->kind != Value::kArray) return false;
  for (const Value& item : draws->items) {
    out.draws.emplace_back();
    if (!ReadDraw(item, out.draws.back())) return false;
  }
  return true;
}

bool TraceReader::Read(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  long lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty()) continue;
    TraceFrame f;
    if (!ParseLine(line, f)) {
      error = path + ":" + std::to_string(lineNo) + ": not a trace object";
      return false;
    }
    indexByFrame[f.frame] = frames.size();
    frames.push_back(std::move(f));
  }
  return true;
}

const TraceFrame* TraceReader::Frame(long n) const {
  auto it = indexByFrame.find(n);
  return it == indexByFrame.end() ? nullptr : &frames[it->second];
}
