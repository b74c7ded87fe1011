// The spiral burst: 180 black specks put on a ring around the screen centre,
// each winding outwards until it has left the screen.
//
// The cluster owns its specks, creating them all when a burst starts and
// destroying each in the frame it leaves the screen. It deliberately does
// not decide when a burst starts (the world does, while the display shows
// 42) and allocates nothing once a burst is running.
#pragma once

#include <vector>

#include "SpiralParticle.h"

class SpiralCluster {
 public:
  static constexpr int NUM_PARTICLES = 180;

  SpiralCluster() {}
  ~SpiralCluster();
  SpiralCluster(const SpiralCluster&) = delete;
  SpiralCluster& operator=(const SpiralCluster&) = delete;

  // Starts a burst; only while IsDone.
  void Initialize();
  // Steps, draws and prunes every speck; once per drawn frame.
  void Render();
  bool IsDone() const { return SpiralParticleList.empty(); }

  // Read-only view of the live specks, in creation order.
  const std::vector<SpiralParticle*>& GetParticles() const {
    return SpiralParticleList;
  }

 private:
  std::vector<SpiralParticle*> SpiralParticleList;
};
