/*
 * Checks how JSON text is turned into plain structs, using three fixture models that nest in each
 * other. Text that parses and has the right outermost shape fills the members it fits, while a
 * member that is missing, null or of the wrong type keeps the value it had. Text that is damaged
 * or has the wrong outermost shape is refused and leaves the target as it was. The tests compare
 * whole models, so a change to a member nobody mentioned shows up as well.
 */
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace fixture {

struct Avatar {
    int id = 0;
    std::optional<std::string> url;
    bool operator==(const Avatar&) const = default;
};
// The member names listed here are the keys that the JSON texts below use.
QE_JSON_MODEL(Avatar, id, url)

struct Player {
    long long userId = 0;
    // A default that is not empty shows the difference between a member left alone and one
    // overwritten with an empty value.
    std::string name = "nobody";
    bool online = false;
    float rating = 0;
    double ratio = 0;
    Avatar avatar;
    std::vector<int> scores;
    // Optional, so that an absent or null message stays apart from one that is present but empty.
    std::optional<std::string> message;
    bool operator==(const Player&) const = default;
};
QE_JSON_MODEL(Player, userId, name, online, rating, ratio, avatar, scores, message)

struct Reply {
    Player data;
    std::vector<Player> friends;
    std::vector<std::string> tags;
    // Starts at -1 rather than 0, so a failed read that stored 0 would be noticed.
    int count = -1;
    bool operator==(const Reply&) const = default;
};
QE_JSON_MODEL(Reply, data, friends, tags, count)

} // namespace fixture

using fixture::Avatar;
using fixture::Player;
using fixture::Reply;

TEST(Json, ModelsReadByMemberName) {
    struct Case {
        const char* name;
        const char* text;
        void (*expect)(Reply&); // turns a default reply into the expected one
    };
    // Each row lists just the changes from a default reply. In the row on integer range,
    // 3000000000 is above the int maximum of 2147483647, so count stays at -1. The user id
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: reading it by way of a double
    // would give a neighbouring number.
    const Case cases[] = {
        {"empty object: all defaults", "{}", [](Reply&) {}},
        {"every member",
         R"({"data": {"userId": 12, "name": "Ada", "online": true, "rating": 1.5, "ratio": 0.25,
                      "avatar": {"id": 3, "url": "https://x/a.png"}, "scores": [4, 5], "message": "hi"},
             "friends": [{"name": "Bo"}], "tags": ["a", "b"], "count": 2})",
         [](Reply& r) {
             r.data.userId = 12;
             r.data.name = "Ada";
             r.data.online = true;
             r.data.rating = 1.5f;
             r.data.ratio = 0.25;
             r.data.avatar.id = 3;
             r.data.avatar.url = "https://x/a.png";
             r.data.scores = {4, 5};
             r.data.message = "hi";
             r.friends.resize(1);
             r.friends[0].name = "Bo";
             r.tags = {"a", "b"};
             r.count = 2;
         }},
        {"null keeps defaults",
         R"({"data": {"name": null, "avatar": null, "message": null}, "friends": null, "count": null})",
         [](Reply&) {}},
        {"wrong types keep defaults",
         R"({"count": "3", "tags": "a",
             "data": {"userId": "7", "name": 5, "online": 1, "rating": "1.5", "ratio": true,
                      "avatar": [1], "scores": {"a": 1}, "message": 7},
             "friends": {"name": "Bo"}})",
         [](Reply&) {}},
        {"one good member among bad ones", R"({"count": 2.5, "data": {"name": "Cy", "online": "yes"}})",
         [](Reply& r) { r.data.name = "Cy"; }},
        {"extra members are ignored", R"({"count": 4, "unknown": {"deep": [1, 2]}, "data": {"extra": true}})",
         [](Reply& r) { r.count = 4; }},
        {"damaged list elements stay default and keep their place",
         R"({"friends": [{"name": "A"}, null, 3, {"userId": 9}], "tags": ["x", 1, "z"],
             "data": {"scores": [1, "2", null, 4]}})",
         [](Reply& r) {
             // Four elements in the text give four in the list. The null and the 3 become default
             // players at positions 1 and 2, so the player with user id 9 keeps position 3.
             r.friends.resize(4);
             r.friends[0].name = "A";
             r.friends[3].userId = 9;
             r.tags = {"x", "", "z"};
             // The elements "2" and null are no integers and read as 0, the value of a fresh int,
             // not as a shorter list.
             r.data.scores = {1, 0, 0, 4};
         }},
        {"integers must fit the field", R"({"count": 3000000000, "data": {"userId": 9007199254740993}})",
         [](Reply& r) { r.data.userId = 9007199254740993LL; }},
        {"negative integers", R"({"count": -2147483648, "data": {"userId": -5}})",
         [](Reply& r) {
             // Written as a subtraction because 2147483648 does not fit an int, so the plain
             // negated literal would have a wider type.
             r.count = -2147483647 - 1;
             r.data.userId = -5;
         }},
        {"an integer is a fine float", R"({"data": {"rating": 2, "ratio": -3}})",
         [](Reply& r) {
             r.data.rating = 2.0f;
             r.data.ratio = -3.0;
         }},
        {"empty text is present text, unlike null", R"({"data": {"message": "", "avatar": {"url": null}}})",
         [](Reply& r) { r.data.message = ""; }},
        {"unicode text", R"({"tags": ["Καλή τύχη", "\u0130stanbul"]})",
         [](Reply& r) {
             r.tags = {"Καλή τύχη", "İstanbul"};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reply expected;
        c.expect(expected);
        Reply reply;
        std::string error;
        ASSERT_TRUE(qe::fromJsonText(c.text, reply, &error)) << error;
        EXPECT_TRUE(reply == expected);
        // Spelled out too, so a failure says where.
        EXPECT_EQ(reply.count, expected.count);
        EXPECT_EQ(reply.data.name, expected.data.name);
        EXPECT_EQ(reply.data.userId, expected.data.userId);
        EXPECT_EQ(reply.data.message, expected.data.message);
        EXPECT_EQ(reply.data.scores, expected.data.scores);
        EXPECT_EQ(reply.friends.size(), expected.friends.size());
        EXPECT_EQ(reply.tags, expected.tags);
    }
}

TEST(Json, TextThatIsNotAModelFailsAndTouchesNothing) {
    // Two kinds of text are refused: broken JSON, and sound JSON whose outermost value is no
    // object. A null is accepted as a member elsewhere, but not as the whole text.
    const char* texts[] = {
        "",
        "   ",
        "{",
        R"({"count":})",
        "not json",
        "[1, 2",
        R"({"count": 1}})",
        "{'count': 1}",
        "\xff\xfe{}",
        R"({"count": 1,})",
        "[]",
        "42",
        R"("text")",
        "null",
    };
    for (const char* text : texts) {
        Reply reply;
        // The value 77 appears in none of the texts and is not the default. Some rows hold a
        // readable count of 1 before the damage, so this also shows that nothing is stored before
        // the whole text has been parsed.
        reply.count = 77;
        std::string error;
        EXPECT_FALSE(qe::fromJsonText(text, reply, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(reply.count, 77) << text;
    }
}

TEST(Json, ParseJsonReportsWithoutThrowing) {
    qe::Json value;
    std::string error;
    EXPECT_FALSE(qe::parseJson(R"({"a": [1, 2})", value, &error));
    EXPECT_NE(error.find("parse"), std::string::npos) << error;
    EXPECT_FALSE(qe::parseJson("", value)); // no error text asked for
    ASSERT_TRUE(qe::parseJson(R"({"a": [1, 2]})", value));
    EXPECT_EQ(value["a"].size(), 2u);
}

TEST(Json, DeeplyNestedTextIsHandled) {
    // The nesting is balanced, so this is valid JSON and the first load fails because a list is no
    // reply. In the second text the deep list stands where data expects an object: data keeps its
    // defaults and count is still read. Code that recursed once per level could run out of stack
    // here.
    std::string text = std::string(100000, '[') + std::string(100000, ']');
    Reply reply;
    EXPECT_FALSE(qe::fromJsonText(text, reply));
    text = "{\"data\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"count\": 1}";
    ASSERT_TRUE(qe::fromJsonText(text, reply));
    EXPECT_EQ(reply.count, 1);
}

TEST(Json, TopLevelListOfModels) {
    std::vector<Avatar> avatars;
    // The text "bad" is no avatar, yet it still takes up a place, so the list has three elements
    // and the last is a default one.
    ASSERT_TRUE(qe::fromJsonText(R"([{"id": 1}, {"id": 2, "url": "u"}, "bad"])", avatars));
    ASSERT_EQ(avatars.size(), 3u);
    EXPECT_EQ(avatars[0].id, 1);
    EXPECT_EQ(avatars[0].url, std::nullopt);
    EXPECT_EQ(avatars[1].id, 2);
    EXPECT_EQ(avatars[1].url, "u");
    EXPECT_TRUE(avatars[2] == Avatar());
    // An object where a list is expected fails as a whole, and the three avatars read before stay.
    EXPECT_FALSE(qe::fromJsonText(R"({"id": 1})", avatars));
    EXPECT_EQ(avatars.size(), 3u);
}

TEST(Json, MissingMembersKeepWhatTheCallerSet) {
    Player player;
    // These values differ from the model's own defaults, which shows that a missing member is left
    // alone and not reset.
    player.name = "preset";
    player.scores = {9};
    ASSERT_TRUE(qe::fromJsonText(R"({"userId": 4})", player));
    EXPECT_EQ(player.userId, 4);
    EXPECT_EQ(player.name, "preset");
    EXPECT_EQ(player.scores, std::vector<int>{9});
}
