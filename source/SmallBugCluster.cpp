#include "SmallBugCluster.h"

SmallBugCluster::~SmallBugCluster() { delete pSmallBug; }

void SmallBugCluster::Initialize() {
  if (pSmallBug != nullptr) {
    return;
  }
  pSmallBug = new SmallBug;
  pSmallBug->Initialize();
}

void SmallBugCluster::Render() {
  if (pSmallBug == nullptr) {
    return;
  }
  pSmallBug->Step();
  pSmallBug->Draw();  // also in the frame it leaves: it is seen once more there
  if (pSmallBug->ShouldDelete()) {
    delete pSmallBug;
    pSmallBug = nullptr;
  }
}
