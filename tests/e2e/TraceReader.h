// TraceReader reads the headless console's draw trace, one JSON object per
// shown frame, into plain records that the end-to-end checks can search.
//
// The JSON itself is nlohmann-json's to parse; this unit only insists on the
// trace's shape (every field of a frame and of a draw, each of its kind) and
// refuses anything else with a message. It deliberately keeps no fields the
// checks do not use.
#pragma once

#include <map>
#include <string>
#include <vector>

struct TraceDraw {
  std::string image;
  long frame = 0;
  double x = 0;
  double y = 0;
  std::string ref;
  double zoom = 0;
  double rotation = 0;
  long alpha = 0;
};

struct TraceFrame {
  long frame = -1;
  long scans = -1;
  std::vector<TraceDraw> draws;
};

class TraceReader {
 public:
  // Reads the file; false with Error() set when it cannot be read or a line
  // does not parse.
  bool Read(const std::string& path);
  const std::string& Error() const { return error; }

  // The frame numbered n, or null when the trace has none.
  const TraceFrame* Frame(long n) const;
  const std::vector<TraceFrame>& Frames() const { return frames; }

 private:
  static bool ParseLine(const std::string& line, TraceFrame& out,
                        std::string& why);

  std::vector<TraceFrame> frames;
  std::map<long, size_t> indexByFrame;
  std::string error;
};
