#include "sim/ionic_model.h"

#include <gtest/gtest.h>

#include "app/preferences.h"
#include "data/document.h"

namespace zorvel {
namespace {

TEST(RandomGenerator, FollowsTheClassicLcg) {
    RandomGenerator rng(1);
    // The first values of the C library's rand() after srand(1).
    EXPECT_EQ(rng.Next(), 41);
    EXPECT_EQ(rng.Next(), 18467);
    EXPECT_EQ(rng.Next(), 6334);
}

TEST(NernstPotential, PublishedValues) {
    EXPECT_NEAR(NernstPotential(293.16, 5.0 / 150.0), -85.92, 0.005);
    EXPECT_NEAR(NernstPotential(293.16, 150.0 / 15.0), 58.17, 0.005);
    EXPECT_EQ(NernstPotential(293.16, 1.0), 0.0);
}

}  // namespace
}  // namespace zorvel
