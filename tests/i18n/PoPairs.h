#pragma once
// Dictionary entries as key/text pairs, for comparing what a reader kept.
#include "i18n/PoFile.h"

#include <string>
#include <utility>
#include <vector>

namespace langtest {

using Pairs = std::vector<std::pair<std::string, std::string>>;

inline Pairs pairsOf(const std::vector<i18n::PoEntry>& entries) {
    Pairs pairs;
    for (const i18n::PoEntry& e : entries)
        pairs.emplace_back(e.key, e.text);
    return pairs;
}

} // namespace langtest
