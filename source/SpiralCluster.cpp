#include "SpiralCluster.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159;  // the ring's rounded value, as the specks'
constexpr int kCentreX = 320;
constexpr int kCentreY = 240;
constexpr int kRingRadius = 75;

}  // namespace

SpiralCluster::~SpiralCluster() {
  for (SpiralParticle* p : SpiralParticleList) {
    delete p;
  }
}

void SpiralCluster::Initialize() {
  SpiralParticleList.reserve(SpiralParticleList.size() + NUM_PARTICLES);
  for (int i = 0; i < 2 * NUM_PARTICLES; i += 2) {
    double a = i * kPi / 180;
    int x = static_cast<int>(kCentreX + kRingRadius * std::cos(a));
    int y = static_cast<int>(kCentreY + kRingRadius * std::sin(a));
    SpiralParticle* p = new SpiralParticle;
    p->Initialize(x, y);
    SpiralParticleList.push_back(p);
  }
}

void SpiralCluster::Render() {
  // Compacting in place keeps the order, steps every speck exactly once and
  // needs no new memory.
  size_t nKept = 0;
  for (size_t i = 0; i < SpiralParticleList.size(); ++i) {
    SpiralParticle* p = SpiralParticleList[i];
    p->Step();
    p->Draw();  // also in the frame it leaves: it is seen once more there
    if (p->ShouldDelete()) {
      delete p;
    } else {
      SpiralParticleList[nKept++] = p;
    }
  }
  SpiralParticleList.resize(nKept);
}
