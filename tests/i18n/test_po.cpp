/*
 * Checks the PO reader first on small snippets and then on the five shipped dictionaries. Two
 * tables drive the snippet tests: one pairs a text with the entries it must give, the other with
 * the error it must raise, and a failed parse has to leave the caller's entries alone. The
 * dictionary tests share one reading of the files, done before the first of them runs. They hold
 * the languages against each other, so a key, number or placeholder changed in one file has to be
 * matched in the others.
 */
#include "i18n/PoFile.h"
#include "i18n/PoPairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

using i18n::parsePo;
using i18n::PoEntry;
using i18n::readPo;

namespace {

using langtest::Pairs;
using langtest::pairsOf;

// One snippet that must parse. The expected pairs are in file order, and an empty list means that
// the snippet is valid but holds no entries.
struct GoodCase {
    const char* name;
    const char* po;
    Pairs expected;
};

// The entry with the empty msgid is the header, which must give no pair, while an entry with a key
// and an empty text is kept. Escapes are written twice over here: \\n in the source is the two
// characters \n in the PO text, which the parser turns into one line break.
const GoodCase kGoodCases[] = {
    {"header is skipped",
     "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\"Language: tr\\n\"\n\n"
     "msgid \"yes\"\nmsgstr \"EVET\"\n",
     {{"yes", "EVET"}}},
    {"continued strings join",
     "msgid \"\"\n\"long\"\n\"key\"\nmsgstr \"first \"\n  \"second\"\n",
     {{"longkey", "first second"}}},
    {"escapes",
     "msgid \"k\"\nmsgstr \"a\\nb\\tc \\\"q\\\" back\\\\slash\"\n",
     {{"k", "a\nb\tc \"q\" back\\slash"}}},
    {"comments of every kind",
     "# file comment\n#. translator note\n#: source.cpp:12\n#, fuzzy\nmsgid \"a\"\n#| old\nmsgstr \"A\"\n",
     {{"a", "A"}}},
    {"file order is kept",
     "msgid \"z\"\nmsgstr \"1\"\nmsgid \"a\"\nmsgstr \"2\"\n\nmsgid \"m\"\nmsgstr \"3\"\n",
     {{"z", "1"}, {"a", "2"}, {"m", "3"}}},
    {"empty text is kept", "#. intentionally empty\nmsgid \"blank\"\nmsgstr \"\"\n", {{"blank", ""}}},
    {"crlf, bom, no final newline",
     "\xEF\xBB\xBFmsgid \"k\"\r\nmsgstr \"v\"\r\n\r\nmsgid \"j\"\r\nmsgstr \"w\"",
     {{"k", "v"}, {"j", "w"}}},
    {"utf-8 passes through",
     "msgid \"timeformat2\"\nmsgstr \"{0:D1}ώ {1:D2}λ\"\n",
     {{"timeformat2", "{0:D1}ώ {1:D2}λ"}}},
    {"only comments", "# nothing here\n\n", {}},
};

TEST(PoParse, ReadsSnippets) {
    for (const GoodCase& c : kGoodCases) {
        std::vector<PoEntry> out;
        std::string error;
        EXPECT_TRUE(parsePo(c.po, out, error)) << c.name << ": " << error;
        EXPECT_EQ(pairsOf(out), c.expected) << c.name;
    }
}

// One snippet that must be refused. The error holds the beginning of the message, so the parser
// may add more words after it.
struct BadCase {
    const char* name;
    const char* po;
    const char* error;
};

const BadCase kBadCases[] = {
    {"unterminated msgid", "msgid \"a\"\nmsgstr \"A\"\nmsgid \"b\nmsgstr \"B\"\n",
     "line 3: unterminated string"},
    {"escaped quote is not a closing quote", "msgid \"a\"\nmsgstr \"A\\\"\n", "line 2: unterminated string"},
    {"unterminated continuation", "msgid \"a\"\nmsgstr \"A\"\n\"more\n", "line 3: unterminated string"},
    {"msgstr without msgid", "# c\nmsgstr \"x\"\n", "line 2: msgstr without msgid"},
    {"msgstr after a finished entry", "msgid \"a\"\nmsgstr \"A\"\nmsgstr \"B\"\n",
     "line 3: second msgstr for one msgid"},
    {"duplicate key",
     "msgid \"\"\nmsgstr \"\"\n\nmsgid \"yes\"\nmsgstr \"1\"\n\nmsgid \"yes\"\nmsgstr \"2\"\n",
     "line 7: duplicate key \"yes\" (first at line 4)"},
    {"duplicate built from continuations", "msgid \"ab\"\nmsgstr \"1\"\nmsgid \"a\"\n\"b\"\nmsgstr \"2\"\n",
     "line 3: duplicate key \"ab\" (first at line 1)"},
    {"msgid without msgstr", "msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"B\"\n", "line 1: msgid without msgstr"},
    {"msgid without msgstr at the end", "msgid \"a\"\nmsgstr \"A\"\nmsgid \"b\"\n",
     "line 3: msgid without msgstr"},
    {"context is refused", "msgctxt \"menu\"\nmsgid \"a\"\nmsgstr \"A\"\n",
     "line 1: msgctxt is not supported"},
    {"plurals are refused", "msgid \"a\"\nmsgid_plural \"as\"\n", "line 2: plural forms are not supported"},
    {"unknown escape", "msgid \"a\"\nmsgstr \"\\q\"\n", "line 2: unknown escape \\q"},
    {"text after the string", "msgid \"a\" x\nmsgstr \"A\"\n",
     "line 1: unexpected text after the closing quote"},
    {"keyword without string", "msgid\nmsgstr \"A\"\n", "line 1: expected a quoted string"},
    {"stray string", "msgid \"a\"\nmsgstr \"A\"\n\n\"loose\"\n", "line 4: string without msgid or msgstr"},
    {"unknown keyword", "msgid \"a\"\nmsgtxt \"A\"\n", "line 2: unknown keyword \"msgtxt\""},
    {"second header", "msgid \"\"\nmsgstr \"\"\nmsgid \"\"\nmsgstr \"\"\n", "line 3: second header entry"},
};

TEST(PoParse, ReportsErrorsWithLineAndKeepsOutput) {
    for (const BadCase& c : kBadCases) {
        // Starts with an entry already in place, so the test can tell that a failed parse neither
        // clears the list nor adds the entries read before the fault.
        std::vector<PoEntry> out{{"kept", "as before"}};
        std::string error;
        EXPECT_FALSE(parsePo(c.po, out, error)) << c.name;
        // rfind with position 0 can match only at the very start, so this asks whether the message
        // begins with the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": got \"" << error << "\"";
        EXPECT_EQ(pairsOf(out), (Pairs{{"kept", "as before"}})) << c.name;
    }
}

TEST(PoRead, MissingFileOrDirectoryIsAnError) {
    // A file that does not exist, a folder, and a device that yields zero bytes without end. The
    // last must be refused rather than read to its end, which never comes.
    const std::string paths[] = {std::string(QUINDLE_SOURCE_CONTENT) + "/i18n/xx.po",
                                 std::string(QUINDLE_SOURCE_CONTENT) + "/i18n", "/dev/zero"};
    for (const std::string& path : paths) {
        std::vector<PoEntry> out;
        std::string error;
        EXPECT_FALSE(readPo(path, out, error)) << path;
        // The message has to name the path, because a reader of the log could not tell otherwise
        // which dictionary failed.
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

// The five shipped dictionaries, read once.
class PoDictionaries : public ::testing::Test {
protected:
    static inline const char* kLangs[] = {"en", "tr", "es", "el", "ro"};

    // GoogleTest makes a new fixture object for each test, so the dictionaries live in a static
    // that all of them share. Being local to the function, it is built at the first call.
    static std::map<std::string, std::vector<PoEntry>>& dictionaries() {
        static std::map<std::string, std::vector<PoEntry>> dics;
        return dics;
    }

    // Runs once, before the first test of the fixture. A file that cannot be read is reported and
    // left out of the map, and the loop goes on, so one run shows the faults of all five files.
    static void SetUpTestSuite() {
        for (const char* lang : kLangs) {
            std::string error;
            std::vector<PoEntry> entries;
            std::string path = std::string(QUINDLE_SOURCE_CONTENT) + "/i18n/" + lang + ".po";
            if (readPo(path, entries, error))
                dictionaries()[lang] = std::move(entries);
            else
                ADD_FAILURE() << error;
        }
    }

    // A missing key fails the running test and gives an empty string, so the caller can go on to
    // its next row. A language that was not loaded behaves like an empty dictionary, because
    // operator[] adds an empty list for it.
    static std::string text(const std::string& lang, const std::string& key) {
        for (const PoEntry& e : dictionaries()[lang])
            if (e.key == key) return e.text;
        ADD_FAILURE() << lang << " has no key " << key;
        return {};
    }
};

TEST_F(PoDictionaries, AllHoldTheSameKeysInTheSameOrder) {
    std::vector<std::string> english;
    for (const PoEntry& e : dictionaries()["en"])
        english.push_back(e.key);
    // This has to stop the test when the list is empty, since front() and back() below need at
    // least one element.
    ASSERT_EQ(english.size(), 360u);
    EXPECT_EQ(english.front(), "loading");
    EXPECT_EQ(english.back(), "otherinstance");
    for (const char* lang : kLangs) {
        std::vector<std::string> keys;
        for (const PoEntry& e : dictionaries()[lang])
            keys.push_back(e.key);
        // Compares lists, not sets, so a key that has moved to another place in one file fails as
        // well.
        EXPECT_EQ(keys, english) << lang;
    }
}

TEST_F(PoDictionaries, GivenRowsAreExact) {
    struct Row {
        const char* lang;
        const char* key;
        const char* text;
    };
    // Picked texts that must match to the byte, among them some that look like oversights but are
    // expected, such as the lone "-" in Romanian and the English "ALLSTAR" in Greek.
    const Row rows[] = {
        {"en", "multinewgame4", "FRIENDY"},
        {"en", "leaderboardinfo",
         "* Players who are not online for a long time will be removed from the leaderboard."},
        {"en", "timeformat3", "{0:D1}d {1:D2}h"},
        {"tr", "timeformat1", "{0:D1}d {1:D2}s"},
        {"tr", "ok", "TAMAM"},
        {"tr", "savefailed", "İlerlemeniz kaydedilemedi. Oyun onu saklıyor ve yeniden deneyecek."},
        {"el", "otherinstance", "Το Quindle τρέχει ήδη για αυτόν τον παίκτη."},
        {"es", "timeformat2", "{0:D1}h {1:D2}m"},
        {"es", "ok", "OK"},
        {"el", "timeformat2", "{0:D1}ώ {1:D2}λ"},
        {"el", "timeformat3", "{0:D1}η {1:D2}ώ"},
        {"el", "event4", "ALLSTAR"},
        {"ro", "timeformat3", "{0:D1}z {1:D2}o"},
        {"ro", "winnertext", "-"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(text(r.lang, r.key), r.text) << r.lang << " " << r.key;
}

TEST_F(PoDictionaries, NumbersAndPlaceholdersMatchEveryLanguage) {
    // The number is looked for anywhere in the text, as its place in the sentence may differ from
    // language to language.
    const std::pair<const char*, const char*> mustContain[] = {
        {"newchar1info", "500"},        {"newchar2info", "2000"}, {"maxfriendcount", "10"},
        {"leaderboardeventinfo", "10"}, {"minsearchchar", "4"},   {"1hour", "30"},
    };
    for (const char* lang : kLangs) {
        for (auto [key, number] : mustContain)
            EXPECT_NE(text(lang, key).find(number), std::string::npos) << lang << " " << key;
        // These texts are the same in every language: for i = 3 the key event3info must hold
        // "info3".
        for (int i = 1; i <= 6; ++i) {
            std::string n = std::to_string(i);
            EXPECT_EQ(text(lang, "event" + n + "info"), "info" + n) << lang;
        }
        for (const char* key : {"timeformat1", "timeformat2", "timeformat3"}) {
            // The first placeholder must open the text and the second must follow a space, as in
            // "{0:D1}d {1:D2}h". The unit letters between and after them are left free, since they
            // differ by language.
            std::string t = text(lang, key);
            EXPECT_TRUE(t.starts_with("{0:D1}") && t.find(" {1:D2}") != std::string::npos)
                << lang << " " << key;
        }
    }
}

// The rule is kept here because the parser does not enforce it: an empty text is valid PO and is
// passed on as an entry.
TEST_F(PoDictionaries, NoTextIsEmpty) {
    // No row of the dictionaries is meant to be blank, so an empty text is a missing translation.
    for (const char* lang : kLangs)
        for (const PoEntry& e : dictionaries()[lang])
            EXPECT_FALSE(e.text.empty()) << lang << " " << e.key;
}

TEST_F(PoDictionaries, RomanianUsesCommaBelowLetters) {
    // ş ţ Ş Ţ with cedilla are the Turkish letters; Romanian writes ș ț Ș Ț.
    for (const PoEntry& e : dictionaries()["ro"])
        for (const char* cedilla : {"ş", "ţ", "Ş", "Ţ"})
            EXPECT_EQ(e.text.find(cedilla), std::string::npos) << e.key;
    // The loop above would also pass on an empty dictionary. This word shows that the texts were
    // read and that they use the Romanian Ș.
    EXPECT_EQ(text("ro", "winner"), "CÂȘTIGĂTOR");
}

} // namespace
