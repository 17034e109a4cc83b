#pragma once
// Reading screenshots in tests.
#include "app/Screenshot.h"

#include <cstdlib>

namespace qetest {

// Pixels in a region (fractions of the picture, rows from the top) within a colour distance of rgb.
inline int countNear(const qe::Picture& p, float x0, float y0, float x1, float y1, int r, int g, int b,
                     int tolerance) {
    int n = 0;
    for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y)
        for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x) {
            const std::uint8_t* px = p.pixel(x, y);
            if (std::abs(px[0] - r) + std::abs(px[1] - g) + std::abs(px[2] - b) <= tolerance) ++n;
        }
    return n;
}

} // namespace qetest
