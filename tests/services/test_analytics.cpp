// Analytics events: names and data texts, the runtime's list, and the JSON-lines queue file.
#include "services/ServiceWorld.h"

#include "platform/settings/DataFile.h"
#include "services/LocalAnalytics.h"
#include "services/eventManager.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <vector>

using namespace svtest;
using Json = nlohmann::json;

namespace {

// Sends events through eventManager and checks them in two places: the runtime's in-memory list
// and the queue file on disk, which this helper reads back as lines. The list starts anew with
// each runtime, while the file keeps growing across restarts. A final newline adds no empty entry,
// but an unfinished last line counts as one, which the torn-line test depends on.
std::vector<std::string> queueLines() {
    std::string text;
    qe::DataFile::readAll(LocalAnalytics::queuePath(), text);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

TEST(Analytics, ALostLevelThreeGameInSceneTwelve) {
    ServiceWorld w;
    eventManager::eventGameFinish(3, 12, false, false);
    ASSERT_EQ(w.rt->analytics.size(), 1u);
    EXPECT_EQ(w.rt->analytics[0].name, "eventGameFinish");
    // No separator stands between the rank number and "scene", and the booleans are written with a
    // capital letter. The text is compared exactly, so any change of format fails here.
    EXPECT_EQ(w.rt->analytics[0].data, "rank: 3scene: 12, isWin: False, enjoyMode: False");
}

TEST(Analytics, EveryEventHasItsNameAndData) {
    // An empty optional means the event carries no data. The in-memory list shows that as an empty
    // string, the file as a JSON null.
    struct Case {
        std::function<void()> send;
        std::string name;
        std::optional<std::string> data;
    };
    // The mixed true and false values of eventGameFinish pin its argument order: the third
    // argument is enjoyMode and the fourth isWin, although the text prints isWin first.
    const std::vector<Case> cases = {
        {[] { eventManager::eventOpenGame("1.2"); }, "eventOpenGame", "version: 1.2"},
        {[] { eventManager::eventGameFinish(10, 50, false, true); }, "eventGameFinish",
         "rank: 10scene: 50, isWin: True, enjoyMode: False"},
        {[] { eventManager::eventGameFinish(1, 7, true, false); }, "eventGameFinish",
         "rank: 1scene: 7, isWin: False, enjoyMode: True"},
        {[] { eventManager::eventRewardNotReady(); }, "eventRewardNotReady", std::nullopt},
        {[] { eventManager::eventRateShow(); }, "eventRateShow", std::nullopt},
        {[] { eventManager::eventRateYes(); }, "eventRateYes", std::nullopt},
        {[] { eventManager::eventRateNo(); }, "eventRateNo", std::nullopt},
        {[] { eventManager::eventWinGame(true); }, "eventWinGameCompetition", std::nullopt},
        {[] { eventManager::eventStartGame(); }, "eventStartGame", std::nullopt},
        {[] { eventManager::eventStartPractice(42); }, "eventStartPractice", "scene: 42"},
        {[] { eventManager::eventRewardShow(); }, "eventRewardShow", std::nullopt},
    };
    // One world serves all the cases, so both counts must grow by exactly one per event, to i + 1.
    ServiceWorld w;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        cases[i].send();
        ASSERT_EQ(w.rt->analytics.size(), i + 1);
        EXPECT_EQ(w.rt->analytics.back().name, cases[i].name);
        EXPECT_EQ(w.rt->analytics.back().data, cases[i].data.value_or(""));
        auto lines = queueLines();
        ASSERT_EQ(lines.size(), i + 1);
        // With exceptions turned off, a malformed line gives a discarded value, which the next
        // check reports as a failure instead of a throw.
        Json line = Json::parse(lines.back(), nullptr, false);
        ASSERT_TRUE(line.is_object());
        EXPECT_EQ(line["name"], cases[i].name);
        if (cases[i].data)
            EXPECT_EQ(line["data"], *cases[i].data);
        else
            EXPECT_TRUE(line["data"].is_null());
    }
}

TEST(Analytics, EachEventIsOneJsonLineWithNameDataAndTime) {
    ServiceWorld w;
    eventManager::eventOpenGame("0.1.0");
    eventManager::eventRateNo();
    eventManager::eventGameFinish(2, 9, false, true);
    auto lines = queueLines();
    ASSERT_EQ(lines.size(), 3u);
    // Checks only the shape of the timestamp, down to whole seconds with a closing Z.
    const std::regex utc(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z)");
    for (const auto& l : lines) {
        Json j = Json::parse(l, nullptr, false);
        ASSERT_TRUE(j.is_object()) << l;
        // Exactly three keys, so a field added to the record must be added here as well.
        EXPECT_EQ(j.size(), 3u);
        EXPECT_TRUE(j["name"].is_string());
        EXPECT_TRUE(std::regex_match(j["time"].get<std::string>(), utc)) << l;
    }
    EXPECT_EQ(Json::parse(lines[2])["data"], "rank: 2scene: 9, isWin: True, enjoyMode: False");

    // The queue is appended to across program runs.
    w.restart();
    eventManager::eventRateYes();
    EXPECT_EQ(queueLines().size(), 4u);
}

TEST(Analytics, AnEventAfterATornLineStartsOnALineOfItsOwn) {
    ServiceWorld w;
    eventManager::eventRateYes();
    // The temporary stream closes at the end of the statement, so the fragment is on disk, without
    // a newline, before the next event is written.
    std::ofstream(LocalAnalytics::queuePath(), std::ios::app) << "{\"name\":\"eventRa"; // a crash mid-write
    eventManager::eventRateNo();
    auto lines = queueLines();
    // One whole line, the fragment and the new event. Had the new event been joined to the
    // fragment there would be two lines, and the event would be unreadable.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(Json::parse(lines[1], nullptr, false).is_discarded());
    EXPECT_EQ(Json::parse(lines[2])["name"], "eventRateNo");
}

TEST(Analytics, AnUnwritableQueueLosesNothingButTheFileLine) {
    ServiceWorld w;
    // A directory where the queue file should be: the append fails.
    std::filesystem::create_directories(LocalAnalytics::queuePath());
    // Cleared after the setup so that the single expected log line can only come from the event
    // below.
    qe::clearLog();
    eventManager::eventRateNo();
    ASSERT_EQ(w.rt->analytics.size(), 1u);
    EXPECT_EQ(w.rt->analytics[0].name, "eventRateNo");
    EXPECT_EQ(qe::logLines().size(), 1u);
    EXPECT_TRUE(logHas("analytics: cannot append to "));
}

} // namespace
