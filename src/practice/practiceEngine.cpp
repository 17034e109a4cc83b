/*
 * Shows the catalogue's games one page at a time and keeps their best practice scores in the
 * session and the settings store. awake() first makes the picture list exactly gameCount long and
 * brings the current index into range, and only then fills the page. The screen and the static
 * score functions share one array: ensureLoaded() reads it from the store when nothing has yet,
 * and setScore() writes it back whole. Starting a game sets paused, which blocks a second start
 * and the back action until onSceneLoadFailed() clears it.
 */
#include "practice/practiceEngine.h"

#include "i18n/gameTexts.h"
#include "platform/core/Runtime.h"
#include "platform/file/TextFile.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/Text.h"
#include "platform/ui/UiRefs.h"
#include "run/DashList.h"
#include "run/GameCatalogue.h"
#include "run/navigationEngine.h"
#include "run/utilityEngine.h"
#include "scene/soundsEngine.h"
#include "services/adManager.h"

#include <climits>
#include <filesystem>

using qe::pictureOf;
using qe::setPicture;
using qe::setText;
using qe::show;

namespace {

// Null when no runtime is active; reading and saving the bests then do nothing, and loaded() is
// not set, so a later call tries again.
qe::SettingsStore* store() {
    qe::Runtime* rt = qe::Runtime::active();
    return rt ? rt->settings.get() : nullptr;
}

bool inCatalogue(int rank) {
    return rank >= 0 && rank < settingKeys::practiceScoreCount;
}

// The star rule of the run manager; a menu opened on its own, without the splash before it, has
// none, and then the catalogue's own targets rate the page all the same.
int starsOf(int rank, int score) {
    if (const utilityEngine* run = utilityEngine::Instance()) return run->decideStars(rank, score);
    if (rank < 0 || rank >= gameCount) return 0;
    return utilityEngine::starsFor(gameCatalogue[rank].baseTarget, score);
}

} // namespace

void practiceEngine::describe(qe::Describer& d) {
    d.field("panelLoading", &practiceEngine::panelLoading);
    d.field("sprites", &practiceEngine::sprites);
    d.field("spritesFile", &practiceEngine::spritesFile);
    d.field("stars", &practiceEngine::stars);
    d.field("imageStar", &practiceEngine::imageStar);
    d.field("btnGame", &practiceEngine::btnGame);
    d.field("textPage", &practiceEngine::textPage);
    d.field("textScore", &practiceEngine::textScore);
    d.field("textTotalScore", &practiceEngine::textTotalScore);
    d.field("textGameName", &practiceEngine::textGameName);
    d.field("textGameGoal", &practiceEngine::textGameGoal);
    d.field("textStarGoals", &practiceEngine::textStarGoals);
    d.action("navigation", &practiceEngine::navigation);
    d.action("actionOpenPracticeGame", &practiceEngine::actionOpenPracticeGame);
}

// The panel is active in the scene file, so this runs as the menu loads: the page is filled before
// the panel is ever drawn, and opening it never flashes the scene's placeholder page.
void practiceEngine::awake() {
    // The pictures must come first: navigation() returns at once while sprites is empty, and
    // showPage() indexes it by the current page.
    loadSprites();
    showScreen();
}

// Runs when the panel is first shown in a menu scene: the menu hides it at its own start, and a
// hidden panel's start waits for it to be shown.
void practiceEngine::start() {
    // Reads the store again even if the bests are already loaded, then redraws so that the page
    // and the total agree with it.
    setPracticeScore();
    showScreen();
}

void practiceEngine::showScreen() {
    // Step 0 redraws the current page without the click sound.
    navigation(0);
    setText(textTotalScore, qe::formatInt(getSumScore()));
}

void practiceEngine::onSceneLoadFailed() {
    if (!paused) return; // another screen's route
    // Reverses what actionOpenPracticeGame() did before leaving, so that a game can be started
    // again from the same page.
    paused = false;
    show(panelLoading, false);
    adManager::RequestBanner(AdPosition::Bottom);
}

bool practiceEngine::onBack() {
    return paused;
}

void practiceEngine::loadSprites() {
    // Without a list file, the pictures set on the sprites field itself are used and go through
    // the same checks below.
    if (!spritesFile.empty()) {
        std::filesystem::path path = std::filesystem::path(runtime().config.contentDir) / spritesFile;
        std::vector<std::string> listed;
        std::string error;
        if (readPictureList(path.string(), listed, error))
            sprites = std::move(listed);
        else
            qe::logLine("SS! practiceEngine: " + error + "; the pages keep the scene's pictures");
    }
    // One page per game of the catalogue, each with a picture that exists.
    if (sprites.size() > static_cast<size_t>(gameCount)) {
        qe::logLine("SS! practiceEngine: " + qe::formatInt(static_cast<long long>(sprites.size())) +
                    " page pictures for " + qe::formatInt(gameCount) + " games, the extra ones are ignored");
        sprites.resize(gameCount);
    }
    // Taken before showPage() runs, because that puts a page's picture on this same button and the
    // scene's own would be lost.
    const std::string fallback = pictureOf(btnGame);
    const std::filesystem::path pictures = std::filesystem::path(runtime().config.contentDir) / "pictures";
    // A short list grows by empty names. The loop gives those the fallback silently; only a name
    // whose file is not found is logged.
    sprites.resize(gameCount);
    for (int i = 0; i < gameCount; ++i) {
        std::string& s = sprites[i];
        // With an error code passed in, a file system error counts as a picture that is not there
        // instead of throwing out of awake().
        std::error_code ec;
        if (!s.empty() && std::filesystem::exists(pictures / (s + ".png"), ec)) continue;
        if (!s.empty())
            qe::logLine("SS! practiceEngine: no picture \"" + s + "\" for page " + qe::formatInt(i + 1));
        s = fallback;
    }
    // The index lives in the session, not in this panel, so it is checked here before it is used
    // on sprites.
    if (current() < 0 || current() >= gameCount) current() = 0;
}

bool practiceEngine::readPictureList(const std::string& path, std::vector<std::string>& out,
                                     std::string& error) {
    std::string text, why;
    if (!qe::readTextFile(path, text, why)) {
        error = "cannot read " + path + " (" + why + ")";
        return false;
    }
    // Comments are allowed, as in the scene files.
    qe::Json root = qe::Json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    // With exceptions turned off, a syntax error comes back as a discarded value.
    if (root.is_discarded()) {
        error = path + " is not JSON";
        return false;
    }
    auto list = root.is_object() ? root.find("pictures") : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        error = path + " has no \"pictures\" list";
        return false;
    }
    // Collected apart from the output, so a bad item halfway through leaves the caller's list as
    // it was.
    std::vector<std::string> pictures;
    for (const qe::Json& item : *list) {
        if (!item.is_string()) {
            // The names accepted so far plus one give the bad item's place counted from 1: after
            // two good names the message says picture 3.
            error = path + ": picture " + qe::formatInt(static_cast<long long>(pictures.size()) + 1) +
                    " is not a picture name";
            return false;
        }
        pictures.push_back(item.get<std::string>());
    }
    out = std::move(pictures);
    return true;
}

void practiceEngine::clickSound() {
    if (soundsEngine* s = soundsEngine::Instance()) s->PlayMenuSound();
}

void practiceEngine::navigation(int step) {
    if (step != 0) clickSound();
    const int pages = static_cast<int>(sprites.size());
    if (pages == 0) return;                                   // not started yet: nothing to page through
    // The remainder of a negative number is negative in C++, hence the added pages. With 90 pages,
    // stepping -1 from index 0 gives -1, then 89; stepping +1 from 89 gives 0.
    current() = ((current() + step) % pages + pages) % pages; // first and last page are neighbours
    showPage();
}

// Needs current() to be a valid index into sprites, which loadSprites() and the wrap in
// navigation() ensure.
void practiceEngine::showPage() {
    setPicture(btnGame, sprites[current()]);
    setText(textPage,
            qe::formatInt(current() + 1) + "/" + qe::formatInt(static_cast<long long>(sprites.size())));
    const int best = getScore(current());
    setText(textScore, qe::formatInt(best));
    const int rating = starsOf(current(), best);
    // A rating past the end of the stars list leaves the picture shown before.
    if (rating < static_cast<int>(stars.size())) setPicture(imageStar, stars[rating]);
    setText(textGameName, gameTexts::name(current()));
    setText(textGameGoal, gameTexts::goal(current()));
    if (current() >= 0 && current() < gameCount)
        setText(textStarGoals, gameTexts::starGoals(gameCatalogue[current()].baseTarget));
}

void practiceEngine::actionOpenPracticeGame() {
    if (paused) return;
    clickSound();
    paused = true;
    show(panelLoading, true);
    adManager::destroyBanner();
    navigationEngine::actionStartPracticeGame(current());
}

void practiceEngine::ensureLoaded() {
    if (!loaded()) setPracticeScore();
}

int practiceEngine::getScore(int rank) {
    ensureLoaded();
    return inCatalogue(rank) ? practiceScore()[rank] : 0;
}

void practiceEngine::setScore(int rank, int score) {
    if (!inCatalogue(rank)) {
        qe::logLine("SS! practiceEngine: no game with catalogue index " + qe::formatInt(rank));
        return;
    }
    ensureLoaded();
    practiceScore()[rank] = score;
    savePracticeScore();
}

int practiceEngine::getSumScore() {
    ensureLoaded();
    // Added up in 64 bits, where ninety ints cannot overflow, and limited to the int range only at
    // the end. Limiting along the way could give a wrong total when negative scores follow.
    long long sum = 0;
    for (int s : practiceScore())
        sum += s;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

void practiceEngine::setPracticeScore() {
    qe::SettingsStore* s = store();
    if (!s) return;
    // Cleared first, so an entry the stored list does not supply reads as 0 and not as a score
    // from before this read.
    practiceScore().fill(0);
    int pieces = readDashList(s->getString(settingKeys::gameScores), practiceScore());
    if (pieces > settingKeys::practiceScoreCount)
        qe::logLine("SS! practiceEngine: \"GAMESCORES\" holds " + qe::formatInt(pieces) +
                    " pieces, the ones past " + qe::formatInt(settingKeys::practiceScoreCount) +
                    " are ignored");
    loaded() = true;
}

void practiceEngine::savePracticeScore() {
    qe::SettingsStore* s = store();
    if (!s) return;
    s->setString(settingKeys::gameScores, writeDashList(practiceScore()));
    // Written at once, not left for a later flush. If the write fails, the store keeps the change
    // pending, so the result is not needed here.
    s->flush();
}

int practiceEngine::getInt(const std::string& value) {
    long long v = 0;
    // The text is parsed as 64 bits first, so "2147483648" is recognised as too large for an int
    // and gives 0; it is not cut down to the largest int.
    if (!qe::parseInt(value, v) || v < INT_MIN || v > INT_MAX) return 0;
    return static_cast<int>(v);
}
