// The web service's rules on their own: form limits, player names, versions, the request key.
#include "server/Form.h"
#include "server/RequestKey.h"
#include "server/ServerMain.h"
#include "server/Service.h"
#include "server/Text.h"

#include "platform/crypto/Md5.h"

#include <gtest/gtest.h>

using namespace server;

namespace {

// The count is of copies, not bytes: repeat("%41", 257) is 771 bytes on the wire but 257 letters
// "A" once decoded. An n of zero gives an empty string.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// The index in each name keeps the names distinct, so a long body meets the field limit and not
// the repeated-field rule. fields(3) gives "f0=v&f1=v&f2=v".
std::string fields(int n) {
    std::string body;
    for (int i = 0; i < n; ++i)
        body += (i ? "&f" : "f") + std::to_string(i) + "=v";
    return body;
}

} // namespace

TEST(ServerForm, LimitsAndEncodings) {
    struct Case {
        const char* name;
        std::string body;
        FormProblem problem;
        // Compared only for accepted bodies; the 0 in the refused rows is a filler.
        size_t count;
    };
    // Limits come in pairs, the last accepted size and the first refused one: 32 and 33 fields,
    // 256 and 257 bytes. Escapes that are well formed can still decode to bad UTF-8: C0 AF is a
    // two-byte spelling of "/", ED A0 80 encodes the surrogate U+D800, and E2 82 lacks the third
    // byte its lead byte promises.
    const Case cases[] = {
        {"empty body", "", FormProblem::none, 0},
        {"plus and escapes", "a=x+y%21&b=%C5%9F", FormProblem::none, 2},
        {"no value", "a&b=", FormProblem::none, 2},
        {"empty pieces skipped", "a=1&&b=2&", FormProblem::none, 2},
        {"32 fields", fields(32), FormProblem::none, 32},
        {"33 fields", fields(33), FormProblem::tooManyFields, 0},
        {"256-byte value", "a=" + repeat("x", 256), FormProblem::none, 1},
        {"257-byte value", "a=" + repeat("x", 257), FormProblem::fieldTooLong, 0},
        {"257 bytes after decoding", "a=" + repeat("%41", 257), FormProblem::fieldTooLong, 0},
        {"257-byte name", repeat("n", 257) + "=1", FormProblem::fieldTooLong, 0},
        {"cut escape", "a=%4", FormProblem::badEscape, 0},
        {"not hex", "a=%G1", FormProblem::badEscape, 0},
        {"invalid UTF-8 byte", "a=%FF", FormProblem::invalidUtf8, 0},
        {"overlong slash", "a=%C0%AF", FormProblem::invalidUtf8, 0},
        {"surrogate", "a=%ED%A0%80", FormProblem::invalidUtf8, 0},
        {"truncated sequence", "a=%E2%82", FormProblem::invalidUtf8, 0},
        {"raw invalid byte", "a=\xff", FormProblem::invalidUtf8, 0},
        {"a field twice", "a=1&a=2", FormProblem::repeatedField, 0},
    };
    for (const Case& c : cases) {
        Form form;
        // The form starts with a field of its own so that both outcomes show. An accepted body
        // must replace it, since the empty body expects 0 fields and not 1; a refused body must
        // leave it in place.
        form.fields = {{"left", "as it was"}};
        FormProblem p = parseForm(c.body, form);
        EXPECT_EQ(p, c.problem) << c.name;
        if (p == FormProblem::none) {
            EXPECT_EQ(form.fields.size(), c.count) << c.name;
        } else {
            EXPECT_EQ(form.value("left"), "as it was") << c.name << ": a refused form changes nothing";
        }
    }
    // The table only counts fields, so the decoded text is checked here: "+" becomes a space, %21
    // becomes "!", and %C5%9F becomes the two bytes of one letter, "ş".
    Form form;
    ASSERT_EQ(parseForm("a=x+y%21&b=%C5%9F", form), FormProblem::none);
    EXPECT_EQ(form.value("a"), "x y!");
    EXPECT_EQ(form.value("b"), "\xC5\x9F");
}

TEST(ServerNames, RulesAfterTrimming) {
    struct Case {
        const char* text;
        NameProblem problem;
        const char* name; // as stored, when accepted
    };
    // Trimming comes before counting, so "  ab  " has length 2 and is refused although it is six
    // bytes long. The accepted range is 3 to 15, counted in letters and not bytes. The rows
    // refused for their characters have a length within that range, so length cannot be the
    // reason, and a byte that is not UTF-8 is reported as a character problem too.
    const Case cases[] = {
        {"abc", NameProblem::none, "abc"},
        {"ab", NameProblem::length, ""},
        {"  ab  ", NameProblem::length, ""},
        {"   abc\t ", NameProblem::none, "abc"},
        {"abc\xC2\xA0", NameProblem::none, "abc"}, // no-break space trimmed
        {"", NameProblem::length, ""},
        {"       ", NameProblem::length, ""},
        {"fifteen_chars15", NameProblem::none, "fifteen_chars15"},
        {"sixteen_chars_16", NameProblem::length, ""},
        {" fifteen_chars15 ", NameProblem::none, "fifteen_chars15"},
        {"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟ", NameProblem::none, "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟ"}, // 15 letters, 30 bytes
        {"АБВГДЕЖЗИЙКЛМНОП", NameProblem::length, ""},             // 16 letters
        {"Şükrü_42", NameProblem::none, "Şükrü_42"},
        {"Ștefan-Țuțu", NameProblem::none, "Ștefan-Țuțu"},
        {"Οδυσσέας", NameProblem::none, "Οδυσσέας"},
        {"Иван Петров", NameProblem::none, "Иван Петров"},
        {"李小龙", NameProblem::none, "李小龙"},
        {"José Ñandú", NameProblem::none, "José Ñandú"},
        {"ab!", NameProblem::characters, ""},
        {"a<b>c", NameProblem::characters, ""},
        {"abc\tdef", NameProblem::characters, ""},
        {"smile \xF0\x9F\x98\x80", NameProblem::characters, ""},
        {"x'); DROP--", NameProblem::characters, ""},
        {"bad\xff", NameProblem::characters, ""},
    };
    for (const Case& c : cases) {
        NameCheck check = checkName(c.text);
        EXPECT_EQ(check.problem, c.problem) << c.text;
        if (c.problem == NameProblem::none) {
            EXPECT_EQ(check.name, c.name) << c.text;
        }
    }
}

TEST(ServerNames, CaseIsFoldedInEveryScript) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Folding has to join letters that a plain lower-casing keeps apart: "σοφος" holds both σ and
    // the final ς, while "ΣΟΦΟΣ" has one capital for both, so the two small forms must end up the
    // same in the key.
    const Case cases[] = {
        {"Player", "pLAYER", true},     {"İLKAY", "ilkay", true},        // Turkish dotted capital I
        {"ılkay", "ILKAY", true},                                        // Turkish dotless small i
        {"IŞIK", "ışık", true},         {"ΣΟΦΟΣ", "σοφος", true},        // final sigma
        {"ΟΔΥΣΣΕΑΣ", "οδυσσεας", true}, {"Οδυσσέας", "Οδυσσεας", false}, // accents are not case
        {"ЖЕНЯ", "женя", true},         {"ȘTEFAN", "ștefan", true},
        {"ÇAĞRI", "çağrı", true},       {"Ana", "Ane", false},
    };
    // Keys are compared with each other and not with a fixed text, so the folded form itself may
    // change as long as the same names still match and the different ones still differ.
    for (const Case& c : cases)
        EXPECT_EQ(nameKey(c.a) == nameKey(c.b), c.same) << c.a << " / " << c.b;
}

TEST(ServerVersions, OlderThanTheMinimum) {
    struct Case {
        const char* version;
        const char* minimum;
        bool older;
    };
    // Parts compare as numbers: 1.10.0 is newer than 1.9.3 because 10 > 9, though as text "1"
    // sorts before "9". A missing part counts as zero, so 1.2 and 1.2.0 are equal and neither is
    // older. An empty or wordy version is older than 1.0, but an empty minimum refuses nothing,
    // not even an empty version.
    const Case cases[] = {
        {"1.1.9", "1.2.0", true},  {"1.2", "1.2.0", false},
        {"1.2.0", "1.2", false},   {"1.10.0", "1.9.3", false},
        {"1.9.3", "1.10.0", true}, {"2", "1.99", false},
        {"", "1.0", true},         {"beta", "1.0", true},
        {"0.1.0", "", false},      {"", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(versionOlder(c.version, c.minimum), c.older) << c.version << " vs " << c.minimum;
}

TEST(ServerKey, MaterialAndDigest) {
    Form form;
    // The values are chosen so that the joined text shows which fields an operation uses and in
    // what order: "12345" is id 12 then score 345, "31" is gameType 3 then flag 1, and "712" is
    // userId 7 then id 12. Nothing separates the values.
    ASSERT_EQ(parseForm("uuid=dev&id=12&score=345&gameType=3&flag=1&userId=7", form), FormProblem::none);
    EXPECT_EQ(keyMaterial("wsMain", form), "");
    EXPECT_EQ(keyMaterial("wsNewChar", form), "12");
    EXPECT_EQ(keyMaterial("wsEventGameEnd", form), "12345");
    EXPECT_EQ(keyMaterial("wsEventNewGame", form), "31");
    EXPECT_EQ(keyMaterial("wsNotification", form), "712");
    // Empty material: the digest of device, secret and operation alone.
    EXPECT_EQ(requestKey("dev", "qnd1e7s", "", "wsMain"), qe::md5Hex("devqnd1e7swsMain"));
    // Equality needs the same length as well as the same characters: a key that is only a prefix
    // of the other does not match, nor does an empty one.
    EXPECT_TRUE(sameKey("0123abcd", "0123abcd"));
    EXPECT_FALSE(sameKey("0123abcd", "0123abce"));
    EXPECT_FALSE(sameKey("0123abcd", "0123abc"));
    EXPECT_FALSE(sameKey("", "x"));
}

TEST(ServerCommandLine, ListenAddresses) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        int port;
    };
    // The brackets keep the colons of an IPv6 address apart from the one before the port, and are
    // gone from the stored host. Port 0 is valid and leaves the choice to the system; 65536 is one
    // past the largest port.
    const Case cases[] = {
        {"127.0.0.1:8080", true, "127.0.0.1", 8080},
        {"0.0.0.0:0", true, "0.0.0.0", 0},
        {"[::1]:9000", true, "::1", 9000},
        {"127.0.0.1", false, "", 0},
        {"127.0.0.1:65536", false, "", 0},
        {"127.0.0.1:-1", false, "", 0},
        {":80", false, "", 0},
        {"127.0.0.1:http", false, "", 0},
    };
    for (const Case& c : cases) {
        std::string host;
        int port = -5;
        EXPECT_EQ(parseListen(c.text, host, port), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(host, c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

TEST(ServerCommandLine, SettingsFromArguments) {
    const char* argv[] = {
        "quindle-server", "--listen", "[::1]:0",       "--data-dir", "/tmp/q",     "--threads", "3",
        "--events",       "ev.json",  "--min-version", "1.2",        "--database", "/tmp/x.db"};
    ServerConfig config;
    std::string action, error;
    ASSERT_TRUE(parseServerArgs(std::size(argv), argv, config, action, error)) << error;
    EXPECT_EQ(config.host, "::1");
    EXPECT_EQ(config.port, 0);
    EXPECT_EQ(config.dataDir, "/tmp/q");
    EXPECT_EQ(config.threads, 3);
    EXPECT_EQ(config.eventsFile, "ev.json");
    EXPECT_EQ(config.minVersion, "1.2");
    // The database path is used as given and is not placed under the data directory, /tmp/q.
    EXPECT_EQ(config.database, "/tmp/x.db");
    // No argument names a secret file, so the secret is the one built in.
    EXPECT_EQ(config.secret, QUINDLE_WS_SECRET);

    struct Bad {
        std::vector<const char*> args;
        const char* error;
    };
    // The whole message is compared, so a change of wording must be made here too. The secret-file
    // row also includes the system's own error text, and relies on that path not existing.
    const Bad bad[] = {
        {{"quindle-server", "--threads", "0"}, "--threads takes a number from 1 to 1024, not '0'"},
        {{"quindle-server", "--listen", "8080"},
         "--listen takes ADDR:PORT (for example 127.0.0.1:8080), not '8080'"},
        {{"quindle-server", "--secret-file", "/nonexistent/secret"},
         "--secret-file /nonexistent/secret: No such file or directory"},
        {{"quindle-server", "--bogus"}, "unknown argument '--bogus' (see --help)"},
    };
    for (const Bad& b : bad) {
        // Fresh objects for each row, so that neither settings nor a message from the row before
        // can carry over.
        ServerConfig c;
        std::string a, e;
        EXPECT_FALSE(parseServerArgs(static_cast<int>(b.args.size()), b.args.data(), c, a, e));
        EXPECT_EQ(e, b.error);
    }
}
