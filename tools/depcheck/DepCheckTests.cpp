// The dependency checks as GoogleTest cases, which also proves the prefix's
// GoogleTest builds and runs on the target.
#include "DepChecks.h"

#include <gtest/gtest.h>

namespace {

class DepCheckTest : public testing::TestWithParam<DepCheck> {};

TEST_P(DepCheckTest, Holds) { EXPECT_EQ(GetParam().run(), ""); }

INSTANTIATE_TEST_SUITE_P(Prefix, DepCheckTest, testing::ValuesIn(depChecks()),
                         [](const testing::TestParamInfo<DepCheck>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
