/*
 * Checks a frame-time collector by feeding it samples one at a time and comparing the median, 95th
 * percentile and summary text, where a collector without samples must report zero for both
 * figures.
 */
#include "app/FrameStats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct StatsCase {
    std::vector<double> samples;
    double median, p95;
};

TEST(FrameStats, MedianAndNearestRankPercentile) {
    std::vector<double> twenty;
    for (int i = 20; i >= 1; --i)
        twenty.push_back(i); // out of order on purpose
    const StatsCase cases[] = {
        {{}, 0, 0},
        {{16.7}, 16.7, 16.7},
        {{10, 30}, 20, 30},
        {{5, 1, 3}, 3, 5},
        {twenty, 10.5, 19},                                 // rank ceil(0.95 * 20) = 19
        {{16, 16, 16, 16, 16, 16, 16, 16, 16, 90}, 16, 90}, // one hitch in ten shows at p95
    };
    for (const auto& c : cases) {
        qe::FrameStats s;
        for (double v : c.samples)
            s.add(v);
        EXPECT_DOUBLE_EQ(s.median(), c.median) << c.samples.size() << " samples";
        EXPECT_DOUBLE_EQ(s.percentile(95), c.p95) << c.samples.size() << " samples";
    }
}

TEST(FrameStats, SummaryLine) {
    qe::FrameStats s;
    for (double v : {16.0, 17.0, 18.0, 40.0})
        s.add(v);
    // An even count averages the middle pair, (17 + 18) / 2 = 17.50, while the percentile picks a
    // real sample: rank ceil(0.95 * 4) = 4, so 40.00.
    EXPECT_EQ(s.summary(), "frame ms: median 17.50 p95 40.00 (4 frames)");
}

} // namespace
