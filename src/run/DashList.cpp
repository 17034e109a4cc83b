/*
 * Turns int arrays into dash-joined text and back. Reading walks a view over the text, and
 * lenientInt judges each piece alone, so a damaged element leaves its neighbours intact.
 */
#include "run/DashList.h"

#include "platform/text/Text.h"

#include <climits>
#include <string_view>

std::string writeDashList(std::span<const int> values) {
    std::string out;
    for (int v : values) {
        if (!out.empty()) out += '-';
        out += qe::formatInt(v < 0 ? 0 : v);
    }
    return out;
}

namespace {

// Parses into long long so that a number too large for int meets the range test and becomes 0
// instead of being narrowed.
int lenientInt(std::string_view piece) {
    long long v = 0;
    if (!qe::parseInt(piece, v) || v < INT_MIN || v > INT_MAX) return 0;
    return static_cast<int>(v);
}

} // namespace

int readDashList(const std::string& text, std::span<int> values) {
    std::string_view rest = text;
    int pieces = 0;
    for (;;) {
        std::size_t dash = rest.find('-');
        // Without a further dash this takes the whole remainder, so "5-" gives two pieces, "5" and
        // an empty one.
        std::string_view piece = rest.substr(0, dash);
        // Extra pieces of a damaged value are counted but never stored past the array.
        if (static_cast<std::size_t>(pieces) < values.size()) values[pieces] = lenientInt(piece);
        ++pieces;
        if (dash == std::string_view::npos) break;
        rest.remove_prefix(dash + 1);
    }
    return pieces;
}
