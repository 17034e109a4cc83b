// The headless --script reader: the input is a script file's text. It never crashes, and a script
// it accepts can be played: every wait is a finite, non-negative span and every swipe point a
// finite position.
#include "FuzzSupport.h"

#include "platform/headless/Script.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<qe::ScriptLine> lines;
    std::string error;
    if (!qe::parseScript(fuzz::text(data, size), lines, error)) {
        FUZZ_CHECK(error.rfind("line ", 0) == 0);
        return 0;
    }
    int last = 0;
    for (const qe::ScriptLine& l : lines) {
        FUZZ_CHECK(l.line > last);
        last = l.line;
        if (l.kind == qe::ScriptLine::Kind::Wait) FUZZ_CHECK(std::isfinite(l.seconds) && l.seconds >= 0);
        if (l.kind == qe::ScriptLine::Kind::Swipe)
            FUZZ_CHECK(std::isfinite(l.from.x) && std::isfinite(l.from.y) && std::isfinite(l.to.x) &&
                       std::isfinite(l.to.y));
        if (l.kind == qe::ScriptLine::Kind::PressAction) FUZZ_CHECK(!l.name.empty());
    }
    return 0;
}
