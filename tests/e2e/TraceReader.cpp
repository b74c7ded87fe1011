/*
 * Turns a trace file into frame records, one line at a time. Read passes each non-empty line to
 * ParseLine, which uses ReadDraw for the draws and turns json exceptions into a reason; Read puts
 * the path and line number before it. The first bad line ends the reading.
 */
#include "TraceReader.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Every field a trace draw has, each of its kind; a missing or mistyped one
// throws json's own exception, which names it.
TraceDraw ReadDraw(const json& v) {
  TraceDraw d;
  d.image = v.at("image").get<std::string>();
  d.frame = v.at("frame").get<long>();
  d.x = v.at("x").get<double>();
  d.y = v.at("y").get<double>();
  d.ref = v.at("ref").get<std::string>();
  d.zoom = v.at("zoom").get<double>();
  d.rotation = v.at("rotation").get<double>();
  d.alpha = v.at("alpha").get<long>();
  return d;
}

}  // namespace

bool TraceReader::ParseLine(const std::string& line, TraceFrame& out,
                            std::string& why) {
  try {
    const json v = json::parse(line);
    if (!v.is_object()) {
      why = "not an object";
      return false;
    }
    out.frame = v.at("frame").get<long>();
    out.scans = v.at("scans").get<long>();
    const json& draws = v.at("draws");
    if (!draws.is_array()) {
      why = "draws is not an array";
      return false;
    }
    // On failure, out may already hold some of the draws; Read drops such a frame instead of
    // storing it.
    for (const json& item : draws) {
      if (!item.is_object()) {
        why = "a draw is not an object";
        return false;
      }
      out.draws.push_back(ReadDraw(item));
    }
    return true;
  } catch (const json::exception& e) {
    why = e.what();
    return false;
  }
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
    std::string why;
    if (!ParseLine(line, f, why)) {
      error = path + ":" + std::to_string(lineNo) + ": not a trace object (" +
              why + ")";
      return false;
    }
    // Stores a position, not a pointer, because push_back may move the frames. If a number occurs
    // twice, Frame finds the later one while Frames keeps both.
    indexByFrame[f.frame] = frames.size();
    frames.push_back(std::move(f));
  }
  return true;
}

const TraceFrame* TraceReader::Frame(long n) const {
  auto it = indexByFrame.find(n);
  return it == indexByFrame.end() ? nullptr : &frames[it->second];
}
