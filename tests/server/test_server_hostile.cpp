// Requests an attacker would send, each refused whole over real HTTP: the refusal the client reads
// (HTTP status and errCode), nothing of the player changed, and the database still whole. The limits
// the other server tests already walk (field count and size, the 16 KiB body, a plain repeated field,
// a plain bad escape) are not repeated here.
#include "ServerClient.h"

#include "server/Service.h"

#include <gtest/gtest.h>

using namespace servertest;

namespace {

// The number of players, read through the service's own database (either back end), or -1 when
// the table cannot be read.
long long playerRows(server::db::Database& db) {
    long long count = -1;
    db.transact(server::db::Mode::read, [&](server::db::Tx& tx) {
        server::db::Rows r = tx.query("SELECT COUNT(*) FROM players");
        count = r.empty() ? -1 : r.integer(0, 0);
        return tx.ok();
    });
    return count;
}

} // namespace

TEST(ServerHostile, RequestsAreRefusedWholeWithTheirReason) {
    RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    Client c;
    c.uuid = "hostile-device";
    auto profile = [&] { return call(s.port(), c, "wsMain", "")["data"]; };
    ASSERT_EQ(errCode(call(s.port(), c, "wsNewChar", "5", {{"id", "5"}})), "");
    const std::string name = profile()["username"];
    const std::string sql = "x'; DROP TABLE players; --";
    auto signedBody = [&](const std::string& op, const std::string& material, const Fields& extra) {
        return encodeForm(c.form(op, material, extra));
    };
    struct Case {
        const char* name;
        std::string operation;
        std::string body;
        int status;
        std::string errCode;
    };
    const Case cases[] = {
        {"SQL as the new name", "wsSettings", signedBody("wsSettings", sql, {{"nusername", sql}}), 200,
         "name_length"},
        {"SQL as the avatar", "wsNewChar", signedBody("wsNewChar", sql, {{"id", sql}}), 200, "number"},
        {"SQL as the key", "wsMain", "uuid=hostile-device&key=" + qe::percentEncode(sql), 200, "key"},
        {"overflow below the smallest number", "wsNewChar",
         signedBody("wsNewChar", "-9223372036854775809", {{"id", "-9223372036854775809"}}), 200, "number"},
        {"largest number, no avatar", "wsNewChar",
         signedBody("wsNewChar", "9223372036854775807", {{"id", "9223372036854775807"}}), 200, "avatar"},
        {"NUL escaped in a number", "wsNewChar",
         signedBody("wsNewChar", std::string("7\0", 2), {{"id", std::string("7\0", 2)}}), 200, "number"},
        {"NUL escaped in a name", "wsSettings",
         signedBody("wsSettings", std::string("Quind\0ler", 9),
                    {{"nusername", std::string("Quind\0ler", 9)}}),
         200, "name_characters"},
        // A NUL is a character like any other to the form: it only breaks the signature it was added to.
        {"raw NUL byte inside a signed field", "wsNewChar",
         signedBody("wsNewChar", "8", {{"id", "8"}}) + std::string("\0", 1), 200, "key"},
        {"NUL after a signed key", "wsMain", signedBody("wsMain", "", {}) + "%00", 200, "key"},
        {"escape cut at the end of the body", "wsNewChar",
         signedBody("wsNewChar", "8", {{"id", "8"}}) + "&pad=%", 200, "form"},
        {"escape of one digit at the end", "wsNewChar",
         signedBody("wsNewChar", "8", {{"id", "8"}}) + "&pad=%4", 200, "form"},
        {"percent escaping a percent", "wsNewChar", signedBody("wsNewChar", "8", {{"id", "8"}}) + "&pad=%%41",
         200, "form"},
        {"broken escape in a field name", "wsNewChar",
         signedBody("wsNewChar", "8", {{"id", "8"}}) + "&p%G0d=1", 200, "form"},
        {"invalid UTF-8 in a field name", "wsNewChar",
         signedBody("wsNewChar", "8", {{"id", "8"}}) + "&%C3%28=1", 200, "form"},
        {"overlong NUL", "wsSettings",
         signedBody("wsSettings", "Quindler", {{"nusername", "Quindler"}}) + "&pad=%C0%80", 200, "form"},
        {"key given twice", "wsMain",
         signedBody("wsMain", "", {}) + "&key=" + qe::md5Hex(c.uuid + c.secret + "wsMain"), 200, "form"},
        {"uuid given twice", "wsMain", signedBody("wsMain", "", {}) + "&uuid=someone-else", 200, "form"},
        {"no key, SQL for a device", "wsMain", "uuid=" + qe::percentEncode(sql), 200, "key"},
        {"signed, but no device", "wsMain", "key=" + qe::md5Hex(c.secret + std::string("wsMain")), 200,
         "missing"},
        {"body over 16 KiB of one field", "wsSettings", "nusername=" + std::string(16 * 1024, 'a'), 413, ""},
    };
    for (const Case& k : cases) {
        Response r = post(s.port(), k.operation, k.body);
        EXPECT_EQ(r.status, k.status) << k.name << ": " << r.body;
        if (k.status == 200) {
            EXPECT_EQ(errCode(r.json()), k.errCode) << k.name << ": " << r.body;
        } else {
            EXPECT_EQ(r.body, "request body too large\n") << k.name;
        }
        qe::Json after = profile();
        EXPECT_EQ(after["userChar"], 5) << k.name << ": a refusal changes nothing";
        EXPECT_EQ(after["username"], name) << k.name;
        EXPECT_EQ(after["uChanged"], false) << k.name;
    }
    EXPECT_EQ(playerRows(*s.server.service()->db), 1) << "the players table is whole, with the one player";
}
