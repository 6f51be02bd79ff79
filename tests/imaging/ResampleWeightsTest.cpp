// Lanczos-3 kernel values and the per-output weight tables, checked on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "imaging/resample/LanczosWeights.h"

namespace brixel::resample {
namespace {

TEST(Lanczos3Test, KernelValues) {
  EXPECT_DOUBLE_EQ(Lanczos3(0.0), 1.0);
  // Zero at every non-zero integer and from 3 on.
  for (double x : {1.0, 2.0, -1.0, -2.0}) EXPECT_NEAR(Lanczos3(x), 0.0, 1e-12) << x;
  for (double x : {3.0, -3.0, 3.5, 100.0}) EXPECT_EQ(Lanczos3(x), 0.0) << x;
  // sinc(0.5) * sinc(1/6) = (2 / pi) * (0.5 / (pi / 6)).
  const double half = (2.0 / std::numbers::pi) * (0.5 / (std::numbers::pi / 6.0));
  EXPECT_NEAR(Lanczos3(0.5), half, 1e-12);
  EXPECT_DOUBLE_EQ(Lanczos3(-0.5), Lanczos3(0.5));
  // The second lobe is negative: what sharpens edges (and overshoots at them).
  EXPECT_LT(Lanczos3(1.5), 0.0);
  EXPECT_GT(Lanczos3(2.5), 0.0);
}

struct AxisCase {
  int source, dest;
};

class AxisWeightsTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisWeightsTest, NormalisedInRangeAndSymmetric) {
  const auto [source, dest] = GetParam();
  const AxisWeights axis = LanczosAxisWeights(source, dest, 0, dest);
  ASSERT_EQ(axis.OutputCount(), dest);
  for (int i = 0; i < dest; ++i) {
    ASSERT_GE(axis.count[i], 1);
    ASSERT_LE(axis.count[i], axis.max_count);
    ASSERT_GE(axis.first[i], 0);
    ASSERT_LE(axis.first[i] + axis.count[i], source);
    double sum = 0.0;
    for (int k = 0; k < axis.count[i]; ++k) sum += axis.Taps(i)[k];
    EXPECT_NEAR(sum, 1.0, 1e-5) << "output " << i;
  }
  // The picture's mirror image gives the mirrored weights.
  for (int i = 0; i < dest; ++i) {
    const int m = dest - 1 - i;
    ASSERT_EQ(axis.count[i], axis.count[m]) << i;
    EXPECT_EQ(axis.first[i], source - axis.first[m] - axis.count[m]) << i;
    for (int k = 0; k < axis.count[i]; ++k) {
      EXPECT_NEAR(axis.Taps(i)[k], axis.Taps(m)[axis.count[m] - 1 - k], 1e-5) << i << " tap " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, AxisWeightsTest,
                         ::testing::Values(AxisCase{6000, 650}, AxisCase{4000, 433}, AxisCase{1201, 600},
                                           AxisCase{100, 300}, AxisCase{7, 3}, AxisCase{3, 7}, AxisCase{1, 5},
                                           AxisCase{5, 1}, AxisCase{1000, 999}, AxisCase{999, 1000}),
                         [](const ::testing::TestParamInfo<AxisCase>& info) {
                           return std::to_string(info.param.source) + "to" + std::to_string(info.param.dest);
                         });

TEST(AxisWeightsTest, SupportGrowsWithTheShrinkFactor) {
  // Away from the borders an output reads every source pixel within 3 kernel units, a unit
  // being one source pixel when enlarging and source/dest pixels when shrinking.
  for (const auto [source, dest] : {AxisCase{6000, 650}, AxisCase{4000, 433}, AxisCase{1201, 600},
                                    AxisCase{100, 300}, AxisCase{1000, 999}}) {
    const AxisWeights axis = LanczosAxisWeights(source, dest, 0, dest);
    const double unit = std::max(1.0, static_cast<double>(source) / dest);
    EXPECT_NEAR(axis.count[dest / 2], 6 * unit, 1.0 + 1e-9) << source << " to " << dest;
  }
}

TEST_P(AxisWeightsTest, FixedPointTapsSumToExactlyOne) {
  const auto [source, dest] = GetParam();
  const AxisWeights axis = LanczosAxisWeights(source, dest, 0, dest);
  ASSERT_GE(axis.fixed_bits, 14);
  ASSERT_LE(axis.fixed_bits, 21);
  const double one = 1 << axis.fixed_bits;
  for (int i = 0; i < dest; ++i) {
    std::int64_t sum = 0;
    for (int k = 0; k < axis.count[i]; ++k) {
      const int fixed = axis.FixedTaps(i)[k];
      sum += fixed;
      // Within the rounding of the tap plus its share of the correction.
      EXPECT_NEAR(fixed / one, axis.Taps(i)[k], (axis.count[i] + 1) / one) << "output " << i << " tap " << k;
    }
    EXPECT_EQ(sum, 1 << axis.fixed_bits) << "output " << i;
  }
}

TEST(AxisWeightsTest, UnchangedAxisIsACopy) {
  const AxisWeights axis = LanczosAxisWeights(37, 37, 0, 37);
  for (int i = 0; i < 37; ++i) {
    ASSERT_EQ(axis.count[i], 1);
    EXPECT_EQ(axis.first[i], i);
    EXPECT_EQ(axis.Taps(i)[0], 1.0f);
  }
}

TEST(AxisWeightsTest, ShownRangeMatchesTheWholeAxis) {
  // A picture overflowing the canvas only needs the weights of its shown part, and they
  // are the same as when the whole axis is computed.
  const AxisWeights whole = LanczosAxisWeights(4000, 2400, 0, 2400);
  const AxisWeights shown = LanczosAxisWeights(4000, 2400, 800, 800);
  ASSERT_EQ(shown.OutputCount(), 800);
  EXPECT_EQ(shown.first_output, 800);
  for (int i = 0; i < 800; ++i) {
    ASSERT_EQ(shown.first[i], whole.first[800 + i]);
    ASSERT_EQ(shown.count[i], whole.count[800 + i]);
    for (int k = 0; k < shown.count[i]; ++k) ASSERT_EQ(shown.Taps(i)[k], whole.Taps(800 + i)[k]);
  }
  EXPECT_EQ(shown.SourceBegin(), shown.first.front());
  EXPECT_EQ(shown.SourceEnd(), shown.first.back() + shown.count.back());
}

}  // namespace
}  // namespace brixel::resample
