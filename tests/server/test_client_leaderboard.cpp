// The cup leaderboards: the board buttons, the cup picture or the total-points title with its point
// labels, winner rows for the first three places and alternating rows after them; against the real
// service. And the sample list of the layout aid.
#include "ClientScreen.h"
#include "online/WSLeaderboard.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

// Tests read the parts by position: 0 is the place, 1 the name, 2 the score and 3 the avatar.
std::string boardRow(const std::string& name) {
    return row(name, label("Place") + "," + label("Name") + "," + label("Score") + "," + image("Avatar"));
}

// Five buttons but only four cup pictures: boards 0 to 3 each have a cup, and board 4, total
// points, shows the title and the four point labels instead.
std::string leaderboardScene() {
    std::string ui = panel("WsLoading") + "," + image("Cup") + "," + label("CupText") + "," + label("P0") +
                     "," + label("P1") + "," + label("P2") + "," + label("P3") + "," + button("B0") + "," +
                     button("B1") + "," + button("B2") + "," + button("B3") + "," + button("B4") + "," +
                     panel("List", boardRow("Winner") + "," + boardRow("Plain0") + "," + boardRow("Plain1"));
    return screenScene(ui, R"(
    {"name": "Board", "components": {"WSLeaderboard": {"cupImage": "UI/Cup", "cupText": "UI/CupText",
        "cupSprites": ["cup_bronze", "cup_silver", "cup_gold", "cup_allstar"],
        "pointTexts": ["UI/P0", "UI/P1", "UI/P2", "UI/P3"],
        "buttons": ["UI/B0", "UI/B1", "UI/B2", "UI/B3", "UI/B4"], "buttonSprites": ["board_off", "board_on"],
        "panelWsLoading": "UI/WsLoading", "charSprites": "Sprites", "leaderboardPrefabWinner": "UI/List/Winner",
        "leaderboardPrefab": ["UI/List/Plain0", "UI/List/Plain1"]}}})");
}

struct Board : Screen {
    using Screen::Screen;
    WSLeaderboard& board() { return get<WSLeaderboard>("Board"); }
    // The names tell which template each row was made from, winner or plain.
    std::vector<std::string> rowNames() {
        std::vector<std::string> names;
        for (qe::ObjRef& r : board().list)
            names.push_back(r ? r->name : "(gone)");
        return names;
    }
    // Gives null past the end of the list, so a short list doesn't lead to a read out of range.
    qe::GameObject* rowAt(size_t i) { return i < board().list.size() ? board().list[i].get() : nullptr; }
    std::vector<std::string> pointLabels() {
        std::vector<std::string> out;
        for (int j = 0; j < 4; ++j)
            out.push_back(text("UI/P" + std::to_string(j)));
        return out;
    }
    std::vector<std::string> buttonPictures() {
        std::vector<std::string> out;
        for (int j = 0; j < 5; ++j)
            out.push_back(picture("UI/B" + std::to_string(j)));
        return out;
    }
};

const std::vector<std::string> filledLabels = {"(1point)", "(2point)", "(3point)", "(10point)"};
const std::vector<std::string> emptyLabels = {"", "", "", ""};

} // namespace

TEST(ClientLeaderboard, EachBoardShowsItsCupOrTheTotalPointsTitleWithThePointLabels) {
    Board b("http://127.0.0.1:1/");
    b.open(leaderboardScene());
    b.w.frames(1);
    popupEngine::hidePopup(); // the request has nowhere to go here
    EXPECT_EQ(b.board().gameCups, WSLeaderboard::Cups::totalPoint);
    // A press of -1 means no press, which checks the state right after opening. The cup is
    // compared only where the total-points title isn't shown.
    struct Case {
        int press;
        int board;
        bool total;
        const char* cup;
    } cases[] = {{-1, 4, true, ""},           {2, 2, false, "cup_gold"},    {0, 0, false, "cup_bronze"},
                 {7, 0, false, "cup_bronze"}, {3, 3, false, "cup_allstar"}, {4, 4, true, ""}};
    // The cases share one screen and depend on their order. Press 7 has no board and must leave
    // things as they were, so it expects board 0 from the case before it.
    for (const Case& c : cases) {
        if (c.press >= 0) {
            b.board().actionLeaderboardChange(c.press);
            // Each change of board sends a request that can't succeed here, so its popup is
            // cleared before the next press.
            popupEngine::hidePopup();
        }
        EXPECT_EQ(static_cast<int>(b.board().gameCups), c.board) << "pressed " << c.press;
        EXPECT_EQ(b.shown("UI/CupText"), c.total) << "pressed " << c.press;
        EXPECT_EQ(b.shown("UI/Cup"), !c.total);
        if (!c.total) {
            EXPECT_EQ(b.picture("UI/Cup"), c.cup);
        }
        EXPECT_EQ(b.pointLabels(), c.total ? filledLabels : emptyLabels) << "pressed " << c.press;
        // Exactly one button is lit. For board 2 the expected pictures are off, off, on, off, off.
        std::vector<std::string> pictures(5, "board_off");
        pictures[static_cast<size_t>(c.board)] = "board_on";
        EXPECT_EQ(b.buttonPictures(), pictures);
    }
    // The last case ended on total points, so the screen is first moved to another board. Only
    // then does the check after reopening prove that the opening itself resets the choice.
    b.board().actionLeaderboardChange(1);
    b.open(leaderboardScene()); // every opening starts on total points
    b.w.frames(1);
    EXPECT_EQ(b.board().gameCups, WSLeaderboard::Cups::totalPoint);
    EXPECT_EQ(b.pointLabels(), filledLabels);
}

TEST(ClientLeaderboard, TheFirstThreePlacesUseTheWinnerRowThenThePlainRowsAlternate) {
    Board b("http://127.0.0.1:1/");
    b.open(leaderboardScene());
    b.w.frames(1);
    // From the fourth row on, index i uses plain template (i + 1) % 2: index 3 gives Plain0, index
    // 4 Plain1 and index 5 Plain0 again. An empty board has no rows at all, unlike the friend list
    // with its no-row message.
    struct Case {
        size_t rows;
        std::vector<std::string> names;
    } cases[] = {
        {0, {}},
        {2, {"Winner", "Winner"}},
        {5, {"Winner", "Winner", "Winner", "Plain0", "Plain1"}},
        {6, {"Winner", "Winner", "Winner", "Plain0", "Plain1", "Plain0"}},
    };
    for (const Case& c : cases) {
        std::vector<LeaderboardModel> model;
        for (size_t i = 0; i < c.rows; ++i) {
            LeaderboardModel e;
            e.rank = 40; // the client numbers by position
            e.username = "P" + std::to_string(i);
            e.score = 100 - static_cast<int>(i);
            e.userChar = static_cast<int>(i);
            model.push_back(e);
        }
        // The same screen is filled again for each case, so the exact list of names also shows
        // that the rows of the case before are gone.
        b.board().fillData(model);
        EXPECT_EQ(b.rowNames(), c.names) << c.rows << " rows";
        for (size_t i = 0; i < c.rows; ++i) {
            // Places count from 1, so index 0 reads "1." although every entry claims rank 40.
            EXPECT_EQ(partText(b.rowAt(i), 0), std::to_string(i + 1) + ".");
            EXPECT_EQ(partText(b.rowAt(i), 1), "P" + std::to_string(i));
            EXPECT_EQ(partText(b.rowAt(i), 2), std::to_string(100 - i));
            char avatar[40];
            // The picture number is padded to two digits: character 5 is avatar_05.
            std::snprintf(avatar, sizeof avatar, "Char/avatar/avatar_%02zu", i);
            EXPECT_EQ(partPicture(b.rowAt(i), 3), avatar);
        }
    }
}

TEST(ClientLeaderboardList, FiftySampleRowsFromTheSecondTemplateWithFallingScores) {
    Board b("http://127.0.0.1:1/");
    std::string scene = screenScene(panel("Sample", boardRow("Item0") + "," + boardRow("Item1")), R"(
    {"name": "Layout", "components": {"leaderboardList": {"item0": "UI/Sample/Item0", "item1": "UI/Sample/Item1"}}})");
    b.open(scene);
    b.w.frames(1);
    leaderboardList& l = b.get<leaderboardList>("Layout");
    // Has to stop the test on a mismatch, because the cases below index up to row 49.
    ASSERT_EQ(l.list.size(), 50u);
    struct Case {
        size_t row;
        const char *place, *score;
    } cases[] = {{0, "1.", "100"}, {1, "2.", "98"}, {24, "25.", "52"}, {49, "50.", "2"}};
    // The score is 100 - 2 * row: row 24 shows 52 and the last row, 49, shows 2. The place is row
    // + 1.
    for (const Case& c : cases) {
        qe::GameObject* r = l.list[c.row].get();
        ASSERT_NE(r, nullptr);
        // The sampled rows include even and odd indexes, and all come from the second template;
        // this list doesn't alternate as the real board does.
        EXPECT_EQ(r->name, "Item1");
        EXPECT_EQ(partText(r, 0), c.place);
        EXPECT_EQ(partText(r, 1), "username");
        EXPECT_EQ(partText(r, 2), c.score);
    }
}

TEST(ClientLeaderboardOnline, TheTotalPointsBoardOpensWithTheServicesRankingAndAGoldBoardIsAskedFor) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    // Deliberately out of order, so the ranking can't match the order of creation: 90 belongs to
    // ranked-1 and 70 to ranked-3.
    const int points[] = {40, 90, 10, 70, 55, 20};
    std::vector<long long> ids;
    for (int i = 0; i < 6; ++i) {
        long long id = idOf(s, device("ranked-" + std::to_string(i)));
        // Written straight into the table before the board opens, because the opening sends the
        // request. Character i + 1 gives the leader, ranked-1, the picture avatar_02.
        serviceExec(s, "UPDATE players SET point = ?, user_char = ? WHERE id = ?",
                    {static_cast<long long>(points[i]), static_cast<long long>(i + 1), id});
        ids.push_back(id);
    }
    // ranked-2 has the fewest points of the six, just 10. If this player leads the gold board,
    // that board is really ranked by gold wins.
    serviceExec(s, "UPDATE players SET gold_wins = 3 WHERE id = ?", {ids[2]});
    Board b(s.server.baseUrl());
    b.open(leaderboardScene());
    b.settle();
    ASSERT_FALSE(popupEngine::isOpen()) << b.popupText();
    servertest::Client me = gameDevice();
    // Type 4 is total points, the same number as the board's button. The direct reply serves as
    // the expected order for the screen.
    qe::Json total = servertest::call(s.port(), me, "wsLeaderboard", "", {{"leaderboardType", "4"}})["data"];
    // At least six and not exactly six, so the test doesn't depend on whether other players are
    // ranked too.
    ASSERT_GE(total.size(), 6u);
    ASSERT_EQ(b.board().list.size(), total.size());
    EXPECT_EQ(partText(b.rowAt(0), 1), nameOf(s, device("ranked-1"))) << "90 points lead";
    EXPECT_EQ(partText(b.rowAt(0), 2), "90");
    EXPECT_EQ(partPicture(b.rowAt(0), 3), "Char/avatar/avatar_02");
    EXPECT_EQ(partText(b.rowAt(1), 2), "70");
    for (size_t i = 0; i < total.size(); ++i) {
        EXPECT_EQ(partText(b.rowAt(i), 0), std::to_string(i + 1) + ".");
        EXPECT_EQ(partText(b.rowAt(i), 1), total[i].value("username", std::string()));
        // The first three places use the winner row; after them index 3 gives Plain0 and index 4
        // gives Plain1.
        EXPECT_EQ(b.rowAt(i)->name, i < 3 ? "Winner" : (i + 1) % 2 == 0 ? "Plain0" : "Plain1");
    }

    b.board().actionLeaderboardChange(2);
    b.settle();
    ASSERT_FALSE(popupEngine::isOpen()) << b.popupText();
    qe::Json gold = servertest::call(s.port(), me, "wsLeaderboard", "", {{"leaderboardType", "2"}})["data"];
    // Guards the reads of row 0 below, since an empty board would have no such row.
    ASSERT_FALSE(gold.empty());
    ASSERT_EQ(b.board().list.size(), gold.size());
    EXPECT_EQ(partText(b.rowAt(0), 1), nameOf(s, device("ranked-2")));
    // The score column holds the number of gold wins here, not the player's 10 points.
    EXPECT_EQ(partText(b.rowAt(0), 2), "3");
}
