/*
 * Compares the score with a moving threshold that the caller owns.
 */
#include "props/stepRule.h"

#include "scene/scoreBoardEngine.h"

namespace props {

bool stepDue(int& realoadScore, int step, int offset) {
    // With step 5 and no offset the threshold starts at 4: score 5 passes it and moves it to 9.
    if (scoreBoardEngine::score() <= realoadScore + offset) return false;
    realoadScore += step;
    return true;
}

} // namespace props
