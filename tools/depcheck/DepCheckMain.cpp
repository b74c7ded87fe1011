// Runs every dependency check without GoogleTest, for targets whose prefix has
// none (the browser build). Prints one line a check; exit status 1 on a
// failure.
#include "DepChecks.h"

#include <cstdio>

int main() {
  int failed = 0;
  for (const DepCheck& check : depChecks()) {
    const std::string why = check.run();
    std::printf("%s %s%s%s\n", why.empty() ? "ok  " : "FAIL", check.name,
                why.empty() ? "" : ": ", why.c_str());
    failed += why.empty() ? 0 : 1;
  }
  return failed == 0 ? 0 : 1;
}
