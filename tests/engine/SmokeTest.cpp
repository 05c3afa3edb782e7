/*
 * Transforms one point, applies the inverse and expects the starting point within 1e-5.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

TEST(Math, AffineInverseRoundTrips) {
  const auto m = engine::Affine2::TRS({3, 4}, 30, {2, 0.5f});
  const auto p = m.Inverse().Apply(m.Apply({1.5f, -2}));
  EXPECT_NEAR(p.x, 1.5f, 1e-5);
  EXPECT_NEAR(p.y, -2.f, 1e-5);
}
