// Holds the wandering bug while one is out: at most one at a time.
//
// The cluster creates the bug when asked and destroys it in the frame it
// leaves the screen. It deliberately does not decide when a bug starts (the
// world does, on a press of the maker's logo strip); a request while a bug
// is out is ignored, so that the bug out is neither lost nor restarted.
#pragma once

#include "SmallBug.h"

class SmallBugCluster {
 public:
  SmallBugCluster() : pSmallBug(nullptr) {}
  ~SmallBugCluster();
  SmallBugCluster(const SmallBugCluster&) = delete;
  SmallBugCluster& operator=(const SmallBugCluster&) = delete;

  // Sends out a new bug, unless one is out already.
  void Initialize();
  // Steps and draws the bug, and lets it go once it is off the screen.
  void Render();
  bool IsDone() const { return pSmallBug == nullptr; }

  // The bug out now, or null; tests and tools may place it.
  SmallBug* GetBug() const { return pSmallBug; }

 private:
  SmallBug* pSmallBug;
};
