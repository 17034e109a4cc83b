/*
 * Builds the swipes to try for a ball and picks the one worth most. gridCandidates spreads them
 * over the valid range, and localCandidates moves in fractions of such a grid around a known
 * swipe; both take their spacing from gridFor. pickBest then runs the caller's value function in
 * list order, so that order decides what is tried before an early stop.
 */
#include "bot/SwipeSearch.h"

#include <algorithm>
#include <cmath>

namespace bot {

namespace {

struct Grid {
    int columns, rows;
    float stepX, stepY;
};

// For k = 10, the square root rounds to 2 columns, made 3, and the rows round up to 4, so the
// steps are 450 across and about 283 up.
Grid gridFor(int k) {
    k = std::max(1, k);
    int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(k / 3.0))));
    if (columns % 2 == 0) ++columns; // an odd count keeps the straight-up column
    int rows = std::max(1, (k + columns - 1) / columns);
    float stepX = columns > 1 ? 2 * maxAbsDx / static_cast<float>(columns - 1) : 2 * maxAbsDx;
    float stepY = rows > 1 ? (maxDy - minDy) / static_cast<float>(rows - 1) : (maxDy - minDy);
    return {columns, rows, stepX, stepY};
}

} // namespace

std::vector<Swipe> gridCandidates(int k) {
    Grid g = gridFor(k);
    std::vector<Swipe> out;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            float dx = g.columns > 1 ? -maxAbsDx + g.stepX * static_cast<float>(c) : 0;
            float dy = g.rows > 1 ? minDy + g.stepY * static_cast<float>(r) : (minDy + maxDy) / 2;
            out.push_back({dx, dy});
        }
    // Straight-up swipes first, the middle column being the likeliest.
    std::stable_sort(out.begin(), out.end(),
                     [](const Swipe& a, const Swipe& b) { return std::fabs(a.dx) < std::fabs(b.dx); });
    // The grid can hold more than k swipes, 12 for k = 10; after the sort the cut falls on the
    // widest ones.
    if (static_cast<int>(out.size()) > k) out.resize(static_cast<std::size_t>(std::max(1, k)));
    return out;
}

std::vector<Swipe> localCandidates(Swipe s, int k, int gridK) {
    Grid g = gridFor(gridK);
    float hx = g.stepX / 4, hy = g.stepY / 4;
    const float offsets[][2] = {{0, -1}, {0, 1},  {-1, 0}, {1, 0}, {-1, -1}, {1, 1},
                                {-1, 1}, {1, -1}, {0, -2}, {0, 2}, {-2, 0},  {2, 0}};
    std::vector<Swipe> out;
    for (const auto& o : offsets) {
        if (static_cast<int>(out.size()) >= k) break;
        Swipe n{std::clamp(s.dx + o[0] * hx, -maxAbsDx, maxAbsDx), std::clamp(s.dy + o[1] * hy, minDy, maxDy),
                s.wait};
        // At an edge the clamp folds offsets together; a swipe tried twice would waste a replay.
        if (n == s || std::ranges::find(out, n) != out.end()) continue;
        out.push_back(n);
    }
    return out;
}

Choice pickBest(const std::vector<Swipe>& candidates, const std::function<int(Swipe)>& value, int enough) {
    // The gain starts at -1, so a candidate worth 0 still replaces the default swipe.
    Choice best;
    for (const Swipe& s : candidates) {
        int v = value(s);
        ++best.tried;
        if (v > best.gain) {
            best.gain = v;
            best.swipe = s;
        }
        if (best.gain >= enough) break;
    }
    return best;
}

} // namespace bot
