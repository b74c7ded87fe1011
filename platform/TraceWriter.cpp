/*
 * Turns each frame's draws into one JSON line and writes it straight to a descriptor. Write does
 * nothing until Open has succeeded; it builds its text through Line, which needs no open file. The
 * first failed write or close is kept by Fail and stops further writing until the next Open, and
 * Close reports it.
 */
#include "TraceWriter.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstring>

#include "OutputFile.h"

namespace platform {
namespace {

// Positions are whole pixels almost always: print them as integers.
std::string Position(f32 value) {
  char text[32];
  if (value == std::floor(value) && std::fabs(value) < 1e9f) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%g", value);
  }
  return text;
}

// Zoom and rotation always look like floats: 1.0, 0.8, 90.0.
std::string Real(f32 value) {
  char text[32];
  if (value == std::floor(value) && std::fabs(value) < 1e9f) {
    std::snprintf(text, sizeof text, "%.1f", value);
  } else {
    // Six significant digits hide the float's rounding: 0.8f, stored as about 0.80000001, prints
    // as 0.8.
    std::snprintf(text, sizeof text, "%g", value);
  }
  return text;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

TraceWriter::~TraceWriter() { Close(); }

bool TraceWriter::Open(const std::string& path) {
  Close();
  failed = false;
  failure.clear();
  descriptor = OutputFile::Open(path, failure);
  return descriptor >= 0;
}

std::string TraceWriter::Line(long frame, long scans,
                              const std::vector<DrawRecord>& draws) {
  std::string line = "{\"frame\": " + std::to_string(frame) +
                     ", \"scans\": " + std::to_string(scans) + ", \"draws\": [";
  for (size_t i = 0; i < draws.size(); ++i) {
    const DrawRecord& d = draws[i];
    if (i) line += ", ";
    line += "{\"image\": " + Quoted(d.image) +
            ", \"frame\": " + std::to_string(d.frame) +
            ", \"x\": " + Position(d.x) + ", \"y\": " + Position(d.y) +
            ", \"ref\": " + (d.refPixel ? "\"pixel\"" : "\"topleft\"") +
            ", \"zoom\": " + Real(d.zoom) +
            ", \"rotation\": " + Real(d.rotation) +
            ", \"alpha\": " + std::to_string(d.alpha) + "}";
  }
  return line + "]}";
}

void TraceWriter::Write(long frame, long scans,
                        const std::vector<DrawRecord>& draws) {
  if (descriptor < 0 || failed) return;
  line = Line(frame, scans, draws);
  line += '\n';
  if (!OutputFile::WriteAll(descriptor, line.data(), line.size()))
    Fail(std::strerror(errno));
}

bool TraceWriter::Close() {
  // With nothing open this repeats the last outcome, so the destructor may follow an explicit
  // Close.
  if (descriptor < 0) return !failed;
  if (close(descriptor) != 0) Fail(std::strerror(errno));
  // Dropped even after a failed close, so that no descriptor is closed twice.
  descriptor = -1;
  return !failed;
}

void TraceWriter::Fail(const std::string& why) {
  // A later failure, often a consequence, must not replace the first reason.
  if (!failed) failure = why;
  failed = true;
}

}  // namespace platform
