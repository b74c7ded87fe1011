// What the extras' tests share: the pictures decoded once, and the draws of
// one frame taken from the headless console's trace.
//
// It deliberately runs no world and no view: the tests drive a cluster or a
// single speck or bug by hand and choose the random seed themselves.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "HeadlessConsole.h"
#include "ImageServer.h"

class ExtrasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(isImageServer.Initialize()); }

  void SetUp() override { TakeDraws(); }

  // The draws made since the last call; starts the next frame.
  static std::vector<platform::DrawRecord> TakeDraws() {
    std::vector<platform::DrawRecord> draws =
        platform::headless::PendingDraws();
    VIDEO_WaitVSync();
    return draws;
  }

  // The first seed from 1 on whose first RAND_Next() % nModulus is nWanted, so
  // that a test can start from a known random value.
  static unsigned SeedGiving(int nWanted, int nModulus) {
    for (unsigned s = 1;; ++s) {
      RAND_Seed(s);
      if (RAND_Next() % nModulus == nWanted) return s;
    }
  }
};
