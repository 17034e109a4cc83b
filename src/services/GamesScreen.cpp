/*
 * Builds a full-screen panel from a GamesServiceState that it reads but does not change. The
 * boards and achievements come from LocalGamesService's lists, and the state is looked up by id,
 * so an entry the player has no record of still gets its row. Rows are laid out from top to bottom
 * by one running y. The panel shows the state as it was when built.
 */
#include "services/GamesScreen.h"

#include "platform/core/GameObject.h"
#include "platform/text/Text.h"
#include "services/LocalGamesService.h"
#include "services/ServiceUi.h"

namespace {

// Makes two labels on one line: the text on the left, pinned by its left edge, and the value on
// the right, pinned by its right edge and named `name` + "Value".
void row(qe::GameObject& screen, const std::string& name, float y, const std::string& left,
         const std::string& right, qe::Color rightColor) {
    qe::RectTransform l = ServiceUi::box({0, 0}, {70, y}, {620, 80});
    l.pivot = {0, 0.5f};
    qe::GameObject* a = ServiceUi::label(screen, name, left, l, 32, ServiceUi::white);
    a->text->align = qe::HAlign::Left;
    qe::RectTransform r = ServiceUi::box({1, 0}, {-70, y}, {300, 80});
    r.pivot = {1, 0.5f};
    qe::GameObject* b = ServiceUi::label(screen, name + "Value", right, r, 34, rightColor, true);
    b->text->align = qe::HAlign::Right;
}

// Title and description work alike: a text key with the listing's own wording beside it, then the
// listing's value put in.
std::string titleOf(const LocalGamesService::Listing& l) {
    return ServiceUi::withValue(ServiceUi::say(l.titleKey, l.title), l.titleValue);
}

std::string descriptionOf(const LocalGamesService::Listing& l) {
    return ServiceUi::withValue(ServiceUi::say(l.descriptionKey, l.description), l.descriptionValue);
}

} // namespace

qe::GameObject* GamesScreen::build(qe::GameObject& canvas, const GamesServiceState& state, bool signedIn,
                                   std::function<void()> onClose) {
    qe::GameObject* o = ServiceUi::panel(canvas, "GamesScreen", ServiceUi::fill(), ServiceUi::shade, true);
    ServiceUi::label(*o, "GamesScreenTitle", ServiceUi::say("gamestitle", "Quindle Games"),
                     ServiceUi::box({0.5f, 1}, {0, -60}, {1000, 120}), 72, ServiceUi::gold, true);
    ServiceUi::label(*o, "GamesScreenStatus",
                     signedIn ? ServiceUi::say("gamessignedin", "Signed in")
                              : ServiceUi::say("gamessignedout",
                                               "Not signed in: new scores and achievements are not recorded"),
                     ServiceUi::box({0.5f, 1}, {0, -170}, {1000, 100}), 32, ServiceUi::muted);

    // Two boards start at 1510 and 1430, which puts the next heading at 1310. Ten achievements
    // then run from 1220 down to 455, above the close button at 90. More entries or wider steps
    // use up that gap.
    float y = 1600;
    ServiceUi::label(*o, "GamesScreenLeaderboards", ServiceUi::say("gamesboards", "Leaderboards"),
                     ServiceUi::box({0.5f, 0}, {0, y}, {940, 80}), 48, ServiceUi::gold, true);
    y -= 90;
    for (const auto& board : LocalGamesService::leaderboardList()) {
        auto it = state.leaderboards.find(board.id);
        // A board without a score shows "-", which tells it apart from a best of 0.
        std::string value = it == state.leaderboards.end() ? "-" : qe::groupThousands(it->second.best, '.');
        row(*o, "Board_" + board.id, y, titleOf(board) + " (" + descriptionOf(board) + ")", value,
            ServiceUi::white);
        y -= 80;
    }

    y -= 40;
    ServiceUi::label(*o, "GamesScreenAchievements", ServiceUi::say("gamesachievements", "Achievements"),
                     ServiceUi::box({0.5f, 0}, {0, y}, {940, 80}), 48, ServiceUi::gold, true);
    y -= 90;
    for (const auto& a : LocalGamesService::achievementList()) {
        auto it = state.achievements.find(a.id);
        // Progress short of 100 percent, such as 99.5, shows as locked, as does an achievement
        // with no entry.
        bool unlocked = it != state.achievements.end() && it->second >= 100.0;
        row(*o, "Achievement_" + a.id, y, titleOf(a) + " - " + descriptionOf(a),
            unlocked ? ServiceUi::say("gamesunlocked", "Unlocked") : ServiceUi::say("gameslocked", "Locked"),
            unlocked ? ServiceUi::gold : ServiceUi::muted);
        y -= 85;
    }

    // onClose is moved into the button, so it can't be used after this.
    ServiceUi::button(*o, "GamesScreenClose", ServiceUi::say("gamesclose", "Close"),
                      ServiceUi::box({0.5f, 0}, {0, 90}, {420, 130}), ServiceUi::neutral, std::move(onClose));
    return o;
}
