// DepChecks: one short run of each library in a dependency prefix, on the
// target itself, so that a prefix that links but misbehaves (wrong byte order
// in zlib's tables, a libpng whose headers and library differ, a libsndfile
// that writes its words in the machine's byte order, an SDL without its dummy
// drivers) is caught before a port is built on it. Each check returns an empty
// string when it holds and the reason when it does not. It deliberately does
// not test the libraries in depth; their own test suites do that.
#pragma once

#include <string>
#include <vector>

struct DepCheck {
  const char* name;
  std::string (*run)();
};

// Every check, in the order a failure is easiest to read: zlib, libpng,
// libsndfile, SDL.
const std::vector<DepCheck>& depChecks();
