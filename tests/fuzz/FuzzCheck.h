// What every fuzz target checks its property with: a violated property
// prints what was expected and aborts, so libFuzzer keeps the input that
// broke it. It deliberately has no other helpers: each target states its
// own property in full.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

inline void Require(bool holds, const char* property,
                    const std::string& detail = "") {
  if (holds) return;
  std::fprintf(stderr, "fuzz: property violated: %s\n", property);
  if (!detail.empty()) std::fprintf(stderr, "fuzz: %s\n", detail.c_str());
  std::abort();
}

}  // namespace fuzz
